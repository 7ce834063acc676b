#include "gui/calc/choosercontrols.h"

#include "core/app/startup.h"
#include "core/base/file_lookup.h"
#include "gui/app/messages.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace beb::gui {

namespace {

QGroupBox* radioGroup(QWidget* form, const char* name, const QString& caption, const QStringList& items,
                      int columns, const QRect& geo, QButtonGroup*& group) {
    auto* box = new QGroupBox(caption, form);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geo);
    box->setProperty("helpContext", 232);
    group = new QButtonGroup(box);
    const int rows = int((items.size() + columns - 1) / columns);
    const int colW = (geo.width() - 16) / columns;
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], box);
        b->setGeometry(8 + (i / rows) * colW, 20 + (i % rows) * 22, colW - 4, 20);
        group->addButton(b, i);
    }
    return box;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& geo) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geo);
    return l;
}

} // namespace

void ChooserControls::build(QWidget* form, int streckenBreite) {
    // The file names no operator regions, so the first source is the table as such.
    RGKappawahl = radioGroup(form, "RGKappawahl", QStringLiteral("Auswahl"),
                             {QStringLiteral("Tabelle"), QStringLiteral("Tabele Erdreich/Versorgungsgebiet"),
                              QStringLiteral("freie Eingabe")},
                             1, QRect(8, 8, 350, 92), quelle);
    RGFrequenz = radioGroup(form, "RGFrequenz", QStringLiteral("FrequenzSystem/3.Netz"),
                            {QStringLiteral("16 2/3 Hz"), QStringLiteral("50 Hz")}, 2, QRect(366, 8, 344, 48),
                            frequenz);
    check(quelle, 0);
    check(frequenz, 0);

    ButtonKappa = new QPushButton(QStringLiteral("Übergabe"), form);
    ButtonKappa->setObjectName(QStringLiteral("ButtonKappa"));
    ButtonKappa->setGeometry(366, 64, 344, 36);
    ButtonKappa->setDefault(true);

    GBStrecken = new QGroupBox(QStringLiteral("Strecken"), form);
    GBStrecken->setObjectName(QStringLiteral("GBStrecken"));
    GBStrecken->setGeometry(8, 108, streckenBreite, 84);
    LabelVorwahl = label(GBStrecken, "LabelVorwahl", QStringLiteral("Vorwahl"), QRect(10, 26, 56, 20));
    EditStreckeVorwahl = new QLineEdit(GBStrecken);
    EditStreckeVorwahl->setObjectName(QStringLiteral("EditStreckeVorwahl"));
    EditStreckeVorwahl->setGeometry(68, 24, 120, 24);
    LabelAnzahl = label(GBStrecken, "LabelAnzahl", QStringLiteral("Strecke"), QRect(204, 26, 240, 20));
    LabelStreckeWahl = label(GBStrecken, "LabelStreckeWahl", QStringLiteral("Strecke"),
                             QRect(10, 54, streckenBreite - 340, 20));
    LabelKappaWahl = label(GBStrecken, "LabelKappaWahl", QStringLiteral("Kappa"),
                           QRect(streckenBreite - 326, 54, 318, 20));

    GBEingabe = new QGroupBox(QStringLiteral("freie Eingabe"), form);
    GBEingabe->setObjectName(QStringLiteral("GBEingabe"));
    GBEingabe->setGeometry(8, 108, 300, 64);
    LabelKappavorgabe = label(GBEingabe, "LabelKappavorgabe", QStringLiteral("Vorgabe"), QRect(10, 30, 56, 20));
    EditKappavorgabe = new QLineEdit(GBEingabe);
    EditKappavorgabe->setObjectName(QStringLiteral("EditKappavorgabe"));
    EditKappavorgabe->setGeometry(68, 28, 120, 24);
    LabelSiemens = label(GBEingabe, "LabelSiemens", QStringLiteral("S/m"), QRect(196, 30, 40, 20));

    EditStreckeVorwahl->installEventFilter(new KeyFilter(EditStreckeVorwahl, KappaFilterTaste));
    EditKappavorgabe->installEventFilter(new KeyFilter(EditKappavorgabe, KappaEingabeTaste));
}

void ChooserControls::setText(QLineEdit* e, const std::string& text) {
    const QString t = qs(text);
    if (e->text() != t) e->setText(t);
}

void ChooserControls::setText(QLabel* l, const std::string& text) {
    const QString t = qs(text);
    if (l->text() != t) l->setText(t);
}

void ChooserControls::check(QButtonGroup* g, int id) {
    if (QAbstractButton* b = g->button(id)) b->setChecked(true);
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const QString t = static_cast<QKeyEvent*>(event)->text();
        if (!t.isEmpty()) {
            const char32_t c = t.toUcs4().value(0);
            // Control keys (Enter, Esc, Tab, Delete) are no typed characters.
            if (c >= 0x20 && c != 0x7F && !allowed_(c)) return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

KappaDatei readKappaFileAtStartup(const HostServices& host) {
    std::string planDir;
    std::vector<std::string> args;
    for (const QString& a : QCoreApplication::arguments().mid(1)) args.push_back(us(a));
    const StartDecision start = DecideStart(args, host);
    if (start.action == StartDecision::OpenFile) planDir = FolderOf(start.file);
    const std::string path = FindKappaDatei(host, planDir);
    if (path.empty()) return KappaDatei{};
    return LeseKappaDatei(path);
}

void reportKappaFileError(const KappaDatei& d, MessageService* messages, QWidget* parent) {
    if (!d.fehler) return;
    if (messages)
        messages->show(std::string(KappaLeseFehler), MsgKind::Error);
    else
        showErrorBox(parent, qs(KappaLeseFehler));
}

} // namespace beb::gui
