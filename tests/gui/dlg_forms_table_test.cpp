// The gui's table of forms (tests/support/gui_forms.h) and its table of
// application dialogs (gui/app/appdialogs.h) against the editor registry and
// the sources: every registered form has its way in, every application
// dialog is a registered form and every lasting one is in that table, every
// dialog class of src/gui is registered or said to have no editor, and every
// control of an editor's list that has a kind has exactly one widget of its
// name and kind in the form as the program opens it.
#include "core/app/editor_registry.h"
#include "core/base/host.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "gui/app/appdialogs.h"
#include "gui_forms.h"
#include "recording_messages.h"

#include <QPointer>
#include <QtTest>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>

using namespace beb;
using namespace beb::test;

namespace {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// A file's text without comments, string and character literals.
std::string Code(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string s = ss.str();
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s.compare(i, 2, "//") == 0) {
            while (i < s.size() && s[i] != '\n') ++i;
            out += '\n';
        } else if (s.compare(i, 2, "/*") == 0) {
            const std::size_t e = s.find("*/", i + 2);
            i = e == std::string::npos ? s.size() : e + 1;
            out += ' ';
        } else if (s[i] == '"' || s[i] == '\'') {
            const char q = s[i];
            for (++i; i < s.size() && s[i] != q; ++i)
                if (s[i] == '\\') ++i;
            out += "\"\"";
        } else {
            out += s[i];
        }
    }
    return out;
}

// Every class of src/gui that is a dialog: one derived, directly or through
// others, from QDialog or one of Qt's dialogs.
std::set<std::string> DialogClasses() {
    const std::filesystem::path gui = std::filesystem::path(BEB_TEST_DATA) / ".." / ".." / "src" / "gui";
    // class Name [final] : bases {
    static const std::regex decl(R"(\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:([^{;()]*)\{)");
    static const std::regex base(R"((\w+)\s*(?:<[^>]*>)?\s*$)");
    std::map<std::string, std::vector<std::string>> bases;
    for (const auto& f : std::filesystem::recursive_directory_iterator(gui)) {
        const std::string ext = f.path().extension().string();
        if (!f.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string code = Code(f.path());
        for (std::sregex_iterator m(code.begin(), code.end(), decl), e; m != e; ++m) {
            std::stringstream list((*m)[2].str());
            for (std::string b; std::getline(list, b, ',');) {
                std::smatch bm;
                if (std::regex_search(b, bm, base)) bases[(*m)[1].str()].push_back(bm[1].str());
            }
        }
    }
    std::set<std::string> dialogs = {"QDialog",     "QFileDialog",  "QMessageBox",     "QInputDialog",
                                     "QColorDialog", "QFontDialog",  "QProgressDialog", "QPrintDialog",
                                     "QPageSetupDialog", "QPrintPreviewDialog", "QErrorMessage", "QWizard"};
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [cls, bs] : bases)
            for (const std::string& b : bs)
                if (dialogs.count(b) && dialogs.insert(cls).second) grew = true;
    }
    std::set<std::string> own;
    for (const std::string& d : dialogs)
        if (bases.count(d)) own.insert(d);
    return own;
}

bool WithoutEditor(std::string_view form) {
    for (const UneditedForm& u : FormsWithoutEditor())
        if (u.form == form) return true;
    return false;
}

} // namespace

class FormsTableTest : public QObject {
    Q_OBJECT

    DefaultHost host;
    RecordingMessages msgs;

private slots:
    // The table cannot fall behind the registry.
    void everyRegisteredFormHasItsWayIn() {
        QStringList ohne;
        for (const EditorEntry& e : Editors())
            if (!GuiFormByName(e.form)) ohne << Q(e.form);
        QVERIFY2(ohne.isEmpty(), qPrintable(QStringLiteral("no opener: ") + ohne.join(QStringLiteral(", "))));
    }

    // The program's table of application dialogs against the registry: each
    // entry makes a dialog of the class its form names, a form the registry
    // lists (with an editor, or said to have none), and no two entries open
    // the same kind of element.
    void everyApplicationDialogIsARegisteredForm() {
        QWidget owner;
        gui::DialogRegistry r;
        gui::registerApplicationDialogs(r);
        r.createAll(&owner);
        QStringList faults;
        std::set<std::size_t> openers;
        for (const gui::DialogEntry& d : gui::ApplicationDialogs()) {
            const QWidget* w = r.find(d.form);
            if (!w || FormName(*w) != Q(d.form))
                faults << Q(d.form) + QStringLiteral(": makes ") + (w ? FormName(*w) : QStringLiteral("nothing"));
            if (!EditorByForm(d.form) && !WithoutEditor(d.form))
                faults << Q(d.form) + QStringLiteral(": no form of the registry");
            if (d.open.index() != 0 && !openers.insert(d.open.index()).second)
                faults << Q(d.form) + QStringLiteral(": opens the elements of another entry");
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The other way round, from how the program opens each form of the
    // registry: one it opens on a dialog that outlives the opening is an
    // application dialog, opened on the table's instance of it; one made for
    // a single opening (on the stack, with what it opens on) has no entry.
    void everyLastingFormIsAnApplicationDialog() {
        GuiPlanWindow w(host, msgs);
        QVERIFY(w.loaded());
        QStringList faults;
        for (const EditorEntry& e : Editors()) {
            const GuiForm* f = GuiFormByName(e.form);
            if (!f) continue; // everyRegisteredFormHasItsWayIn
            QPointer<QDialog> shown;
            FormVisit v;
            v.seen = [&](QDialog& d) { shown = &d; };
            if (!f->open(w, v)) {
                faults << Q(e.form) + QStringLiteral(": not opened");
                continue;
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            const QWidget* entry = w.main().dialogs().find(e.form);
            if (shown && !entry) faults << Q(e.form) + QStringLiteral(": outlives its opening, but has no entry");
            else if (shown && shown.data() != entry) faults << Q(e.form) + QStringLiteral(": not its entry's dialog");
            else if (!shown && entry) faults << Q(e.form) + QStringLiteral(": made for each opening, yet has an entry");
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // A dialog added to src/gui without registering its editor (or saying
    // why it has none) fails here; so does a registry entry whose form is gone.
    void everyDialogOfTheSourcesIsRegistered() {
        const std::set<std::string> dialogs = DialogClasses();
        QStringList ohne, weg;
        for (const std::string& d : dialogs)
            if (!EditorByForm(d) && !WithoutEditor(d)) ohne << QString::fromStdString(d);
        for (const EditorEntry& e : Editors())
            if (!dialogs.count(std::string(e.form))) weg << Q(e.form);
        for (const UneditedForm& u : FormsWithoutEditor())
            if (!dialogs.count(std::string(u.form))) weg << Q(u.form);
        QVERIFY2(ohne.isEmpty(), qPrintable(QStringLiteral("dialogs without a registered editor: ") +
                                            ohne.join(QStringLiteral(", "))));
        QVERIFY2(weg.isEmpty(), qPrintable(QStringLiteral("registered, but no such dialog in src/gui: ") +
                                           weg.join(QStringLiteral(", "))));
    }

    // Every form of the table opens on the rich plan as itself and closes
    // when asked, with nothing else in its way.
    void everyFormOpensAndCloses() {
        GuiPlanWindow w(host, msgs);
        QVERIFY(w.loaded());
        QStringList faults;
        for (const GuiForm& f : GuiForms()) {
            FormVisit v;
            int seen = 0;
            v.seen = [&](QDialog&) { ++seen; };
            if (!f.open(w, v) || seen != 1) faults << Q(f.form) + QStringLiteral(": not opened");
            if (v.closedByForce) faults << Q(f.form) + QStringLiteral(": refused to close");
            if (!v.strays.isEmpty()) faults << Q(f.form) + QStringLiteral(": in the way: ") + v.strays.join(QLatin1Char(' '));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The registry's list of an editor's controls against its form.
    void everyControlWithAKindHasItsWidget() {
        GuiPlanWindow w(host, msgs);
        QVERIFY(w.loaded());
        // The editors come from a plan of their own: only their lists are read.
        PlanDocument doc(host);
        QVERIFY(LoadFormsPlan(doc, msgs, "rich.beb"));
        // The coupling matrix opens on a section with the multi-conductor
        // result: a TV along its line.
        beb::test::SignaleAufDieErsteStrecke(doc);
        doc.Recalculate();
        PrintSettings settings;
        EditorContext ctx{doc, host, msgs, settings, {}, {}};
        QStringList faults;
        int checked = 0;
        for (const EditorEntry& e : Editors()) {
            const std::unique_ptr<EditorSession> s = e.open(ctx);
            const GuiForm* f = GuiFormByName(e.form);
            if (!s || !f) {
                faults << Q(e.form) + QStringLiteral(": does not open");
                continue;
            }
            FormVisit v;
            v.seen = [&](QDialog& d) {
                const QStringList fehlt = ControlsWithoutTheirWidget(s->Editor(), &d);
                if (!fehlt.isEmpty()) faults << Q(e.form) + QStringLiteral(": ") + fehlt.join(QLatin1Char(' '));
                ++checked;
            };
            if (!f->open(w, v)) faults << Q(e.form) + QStringLiteral(": not opened");
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QCOMPARE(checked, int(Editors().size()));
    }
};

QTEST_MAIN(FormsTableTest)
#include "dlg_forms_table_test.moc"
