// The keys of every dialog: Tab goes from field to field, never to the
// arrows beside a number field (the arrow keys step the field instead), and
// the file chooser starts in its name field, where Return takes the name,
// while Return in its folder box only changes the folder.
#include "core/app/editor_registry.h"
#include "core/base/host.h"
#include "gui/services/file_dialog.h"
#include "gui/controls/numedit.h"
#include "gui_forms.h"
#include "process_dir.h"
#include "recording_messages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

#include <filesystem>

using namespace beb;
using namespace beb::gui;
using namespace beb::test;

namespace {
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
} // namespace

class DialogKeysTest : public QObject {
    Q_OBJECT

    DefaultHost host;
    RecordingMessages msgs;

private slots:
    void upDownArrowsAreNoTabStops() {
        GuiPlanWindow w(host, msgs);
        QVERIFY(w.loaded());
        int arrows = 0, stepped = 0;
        QStringList faults;
        for (const EditorEntry& e : Editors()) {
            FormVisit v;
            v.seen = [&](QDialog& d) {
                // The up-downs have no meta object of their own.
                QList<TNumUpDown*> upDowns;
                for (QWidget* c : d.findChildren<QWidget*>())
                    if (auto* ud = dynamic_cast<TNumUpDown*>(c)) upDowns << ud;
                for (TNumUpDown* ud : upDowns)
                    for (QToolButton* b : {ud->Up(), ud->Down()}) {
                        ++arrows;
                        if (b->focusPolicy() & Qt::TabFocus) faults << Q(e.form) + QLatin1Char('.') + ud->objectName();
                    }
                // The arrow keys step a number field that has arrows.
                for (TNumUpDown* ud : upDowns) {
                    TNumEdit* edit = ud->Edit();
                    if (!edit || !ud->isVisible() || !ud->isEnabled() || stepped) continue;
                    const QString before = edit->text();
                    QTest::keyClick(edit, Qt::Key_Up);
                    if (edit->text() != before) ++stepped;
                }
            };
            QVERIFY2(GuiFormByName(e.form)->open(w, v), e.form.data());
        }
        QVERIFY(arrows > 50);
        QVERIFY(stepped > 0);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // "Speichern unter": the cursor starts in the name field; Return in the
    // folder box opens the folder and saves nothing; a typed name with a dot
    // gets the plan's suffix.
    void theFileChooserTakesReturnWhereItIsPressed() {
        const std::string folder = (TestDir() / "Plaene").string();
        const std::string sub = folder + "/Beispiele";
        std::filesystem::create_directories(sub);
        FileDialogSetup s;
        s.caption = QStringLiteral("Speichern unter");
        s.save = true;
        s.folder = folder;
        s.filters = {QStringLiteral("Beeinflussungsdatei (*.beb)")};
        s.defaultSuffix = QStringLiteral("beb");
        TDateiDialog d(nullptr, s);
        d.tell = [](const QString& t) { QFAIL(qPrintable(t)); };
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        auto* name = d.findChild<QLineEdit*>(QStringLiteral("Dateiname"));
        auto* box = d.findChild<QComboBox*>(QStringLiteral("Ordner"));
        QCOMPARE(QApplication::focusWidget(), name);
        QTest::keyClicks(name, QStringLiteral("Bahnhof km 12.5"));
        box->lineEdit()->setFocus();
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), QString::fromStdString(sub));
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        QVERIFY(d.isVisible());
        QCOMPARE(d.folder(), sub);
        QVERIFY(d.chosen().empty());
        name->setFocus();
        QTest::keyClick(name, Qt::Key_Return);
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.chosen(), sub + "/Bahnhof km 12.5.beb");
    }
};

QTEST_MAIN(DialogKeysTest)
#include "dlg_keys_test.moc"
