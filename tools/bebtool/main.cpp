// bebtool: looks at a plan file without the window.
#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int usage() {
    std::fprintf(stderr,
                 "Aufruf: bebtool new OUT | resave IN OUT | dump IN | calc IN | render IN OUT(.png|.pdf)\n");
    return 2;
}

int notYet(const char* cmd) {
    std::fprintf(stderr, "bebtool %s: not yet available\n", cmd);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string cmd = argv[1];
    const int args = argc - 2;
    if (cmd == "new" && args == 1) return notYet("new");
    if (cmd == "resave" && args == 2) return notYet("resave");
    if (cmd == "dump" && args == 1) return notYet("dump");
    if (cmd == "calc" && args == 1) return notYet("calc");
    if (cmd == "render" && args == 2) {
        QGuiApplication app(argc, argv);
        return notYet("render");
    }
    return usage();
}
