#pragma once
// Runs a Qt test program on one offscreen screen of 1366 x 768 pixels at
// 96 dpi, the smallest screen the program is laid out for.
#include "process_dir.h"

#include <QApplication>
#include <QByteArray>
#include <QtTest>

#include <fstream>

namespace beb::test {

inline constexpr int kLaptopWidth = 1366;
inline constexpr int kLaptopHeight = 768;

// Before the application object: the offscreen platform reads its screens
// from a file in the process's own folder.
inline void UseLaptopScreen() {
    const std::filesystem::path file = ProcessDir() / "laptop_screen.json";
    std::ofstream(file) << R"({"screens": [{"name": "Laptop", "x": 0, "y": 0, "width": )" << kLaptopWidth
                        << R"(, "height": )" << kLaptopHeight
                        << R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QByteArray(file.c_str()));
}

} // namespace beb::test

#define BEB_LAPTOP_TEST_MAIN(TestObject)                                                                               \
    int main(int argc, char** argv) {                                                                                  \
        beb::test::UseLaptopScreen();                                                                                  \
        QApplication app(argc, argv);                                                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }
