/*
 * Lays out and runs the modal form that edits one stamp over a preview of the plan. The
 * constructor sets the callbacks and the binder, then build() creates the controls and registers
 * them with the binder by id. Edit wraps the modal loop between prepare, which loads the stamp
 * into the editor, and finish, which ends the editing. After an action the editor's view comes
 * back through the shown callback, which updates the title and the preview. A request for a file
 * is answered there as well, and the answer goes to the editor as a further action.
 */
#include "core/base/file_lookup.h"
#include "gui/services/file_dialog.h"
#include "gui/canvas/pictures.h"
#include "gui/print/print_settings.h"
#include "gui/controls/caption.h"
#include "gui/controls/control_binder.h"
#include "gui/stamp/stamp_editor_dialog.h"
#include "gui/canvas/localfiles.h"

#include "core/base/atom.h"
#include "core/dialogs/controls.h"
#include "core/stamp/ufw_file.h"
#include "gui/services/messages.h"
#include "gui/controls/colorcombo.h"
#include "gui/controls/numedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <exception>

namespace beb::gui {

using C = StampCtl;

// The binder has to exist before build() runs, because build() binds the controls through it. The
// three std::function members only get defaults here and can be replaced afterwards.
TStempdialog::TStempdialog(QWidget* parent) : TQuellEdit(parent) {
    showError = [this](const QString& text) { showErrorBox(this, text); };
    askPicture = [this](const QString& folder, const QString& preset) -> std::optional<QString> {
        // With a preset the dialog starts on that file: folder "D:/Bilder" and preset "logo.bmp"
        // give "D:/Bilder/logo.bmp". Without one it starts in the bare folder, with no trailing
        // slash.
        const QString start = preset.isEmpty() ? folder : folder + QLatin1Char('/') + preset;
        const QString f = chooseOpenFile(this, QStringLiteral("Öffnen"), start,
                                         QStringLiteral("Bilddatei (*.bmp);;Alle Dateien (*.*)"));
        // An empty name is turned into nullopt, so answerFile has a single test for a cancelled
        // choice.
        if (f.isEmpty()) return std::nullopt;
        return f;
    };
    askSketchFile = [this]() -> std::optional<QString> {
        const QString f = chooseSaveFile(this, QStringLiteral("Speichern unter"), QString(),
                                         QStringLiteral("Stromskizzendatei(*.bebufw)"), qs(kSkizzeEndung));
        if (f.isEmpty()) return std::nullopt;
        return f;
    };
    setWindowTitle(qs(StampEditor::kFormCaption));
    // No border icons: "alles klar" is the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Children are placed by fixed pixels without a layout, so this size and the tab widget's
    // geometry belong together: the tabs end at 5 + 924 = 929 of 934 and 414 + 206 = 620 of 622.
    resize(934, 622);
    // The editor holds every number at its bound and says so in its label;
    // the fields filter what is typed or pasted.
    binder_ = std::make_unique<EditorBinder<StampEditor>>(editor_);
    // showError is looked up when the message arrives, not copied now, so a replacement set after
    // construction is the one that gets called.
    binder_->showMessage = [this](const EditorMessage& m) { showError(qs(m.text)); };
    // A non-null EZO() stands for a loaded stamp; without one the binder is told that the form is
    // not active.
    binder_->active = [this] { return editor_.EZO() != nullptr; };
    binder_->shown = [this](const StampView& v) {
        setShownTitle(this, qs(v.caption));
        // The switch group lies over the empty end of a wide line group.
        control(C::GBSchalter)->raise();
        // The preview draws the edited stamp, so it is repainted whenever a new view has been
        // shown.
        GrundFlaeche()->update();
        if (editor_.FileAsked() != StampFile::None) answerFile();
    };
    // The editor closed the dialog (the delete button): it goes as "alles klar".
    binder_->close = [this](bool accepted) {
        // Calls the base class directly and not this class's done(), which would ask the editor
        // once more about a close it has already decided. The visibility test makes the callback
        // do nothing while the dialog is not open.
        if (isVisible()) TQuellEdit::done(accepted ? Accepted : Rejected);
    };
    build();
}

// ------------------------------------------------------------------ layout

void TStempdialog::build() {
    page_ = new QTabWidget(this);
    page_->setObjectName(QStringLiteral("PageControl"));
    page_->setGeometry(5, 414, 924, 206);
    // Both pages are created without a parent; addTab hands them to the tab widget, which then
    // owns them.
    auto* tab1 = new QWidget;
    auto* tab2 = new QWidget;
    tab1->setObjectName(QStringLiteral("TabText"));
    tab2->setObjectName(QStringLiteral("TabForm"));
    page_->addTab(tab1, QStringLiteral("Anordnung Text"));
    page_->addTab(tab2, QStringLiteral("Form Linien"));

    // Ties a widget to its id, both as object name and in the binder. control(id) finds widgets
    // through the binder, so a control must pass through here before control(id) can return it.
    auto reg = [this](C id, QWidget* w) {
        w->setObjectName(qs(CtlName(id)));
        binder_->bind(int(id), w);
        return w;
    };
    // A caption and its field are given the same y; the caption is set 3 pixels lower so that the
    // text lines up. For y = 28 the field starts at 28 and the caption at 31. As no layout sizes
    // the label, adjustSize has to.
    auto label = [](QWidget* p, const QString& text, int x, int y) {
        auto* l = new QLabel(text, p);
        l->move(x, y + 3);
        l->adjustSize();
        return l;
    };
    // For captions the view must be able to reach. Those made with plain label() have no id and
    // keep their text.
    auto labelId = [&](QWidget* p, C id, const QString& text, int x, int y) {
        auto* l = label(p, text, x, y);
        reg(id, l);
        return l;
    };
    // QLineEdit cuts off whatever goes past 50 characters, pasted text included.
    auto edit = [&](QWidget* p, C id, int x, int y, int w) {
        auto* e = new QLineEdit(p);
        e->setGeometry(x, y, w, 20);
        e->setMaxLength(50);
        reg(id, e);
        return e;
    };
    // One id covers two widgets here: the edit goes in through bind, its up/down partner through
    // bindUpDown.
    auto num = [&](QWidget* p, C id, int x, int y, int w = 34) {
        auto* e = new TNumEdit(p);
        e->setGeometry(x, y, w, 20);
        reg(id, e);
        binder_->bindUpDown(int(id), new TNumUpDown(e, p));
        return e;
    };
    auto check = [&](QWidget* p, C id, const QString& text, int x, int y) {
        auto* c = new QCheckBox(text, p);
        c->move(x, y + 1);
        c->adjustSize();
        reg(id, c);
        return c;
    };
    auto combo = [&](QWidget* p, C id, int x, int y, int w) {
        auto* c = new QComboBox(p);
        c->setGeometry(x, y, w, 20);
        reg(id, c);
        return c;
    };
    auto button = [&](QWidget* p, C id, const QString& text, int x, int y, int w) {
        auto* b = new QPushButton(text, p);
        b->setGeometry(x, y, w, 22);
        // Push buttons in a QDialog are autoDefault unless told otherwise, and Enter in a text
        // field could then press one of them.
        b->setAutoDefault(false);
        reg(id, b);
        return b;
    };
    auto colour = [&](QWidget* p, C id, int x, int y) {
        auto* c = new TColorCombo(p);
        c->move(x, y);
        reg(id, c);
        return c;
    };
    auto group = [&](QWidget* p, C id, const QString& title, QRect r) {
        auto* g = new QGroupBox(title, p);
        g->setGeometry(r);
        reg(id, g);
        return g;
    };

    // Tab "Anordnung Text": name and label.
    QWidget* t = tab1;
    label(t, QStringLiteral("Bezeichnung"), 4, 4);
    edit(t, C::EditZeiBezText, 72, 4, 176);
    label(t, QStringLiteral("x"), 4, 28);
    num(t, C::NEZeichTextX, 14, 28);
    label(t, QStringLiteral("y"), 68, 28);
    num(t, C::NEZeichTextY, 78, 28);
    label(t, QStringLiteral("Höhe"), 134, 28);
    num(t, C::NEZeichTextHoehe, 162, 28, 28);
    label(t, QStringLiteral("Drehung"), 4, 52);
    num(t, C::NEZeichTextWinkel, 50, 52, 30);
    label(t, QStringLiteral("Farbe   Hint"), 100, 52);
    colour(t, C::ZeichTextColor, 162, 52);
    colour(t, C::ZeichTextColorHint, 206, 52);
    check(t, C::CheckBoxZeikm, QStringLiteral("Ist"), 4, 76);
    label(t, QStringLiteral("Standort km"), 50, 76);
    edit(t, C::EditkmZeich, 120, 76, 80);
    // The label is created empty, so adjustSize leaves it next to no width; the minimum of 246
    // makes room for a message set later.
    auto* fehler = labelId(t, C::LabelFehlerZ, QString(), 4, 98);
    fehler->setMinimumWidth(246);
    QFont bold = fehler->font();
    bold.setBold(true);
    fehler->setFont(bold);
    QPalette red = fehler->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    fehler->setPalette(red);
    label(t, QStringLiteral("Zeichenelement ändern"), 4, 122);
    combo(t, C::CBZeichenart, 130, 122, 118);
    button(t, C::ButtonZeiLoe, QString(), 4, 150, 244);

    // Km label group, stem controls and the current arrow.
    QGroupBox* km = group(t, C::GBkmZeichen, QStringLiteral("Kilometer-Darstellung"), {256, 0, 218, 98});
    label(km, QStringLiteral(" Abstand"), 4, 16);
    num(km, C::NEZeikmY, 50, 16);
    label(km, QStringLiteral("Höhe"), 112, 16);
    num(km, C::NEZeikmHoehe, 140, 16, 30);
    label(km, QStringLiteral("Drehung"), 4, 40);
    num(km, C::NEZeikmWinkel, 50, 40, 30);
    check(km, C::CBkmZeiTextDurch, QStringLiteral("durchstreichen"), 104, 40);
    label(km, QStringLiteral("Farbe    Hint"), 4, 66);
    colour(km, C::ColorZeichkm, 66, 66);
    colour(km, C::ColorZeichkmHint, 110, 66);
    labelId(km, C::LabelkmZeiX, QStringLiteral("km X"), 160, 60);
    labelId(km, C::LabelkmZeiY, QStringLiteral("km Y"), 160, 74);

    combo(t, C::CBStamm, 256, 102, 218);
    // The list above and this button share one rectangle, so no more than one of them should be
    // visible at a time.
    button(t, C::ButtonStamm, QString(), 256, 102, 218);
    button(t, C::ButtonSSSaus, QString(), 256, 126, 218);
    button(t, C::ButtonSkizzespeichern, QStringLiteral("Skizze speichern"), 256, 150, 218);
    // Only the sketch kinds show the arrow, and only stems the two buttons above.
    check(t, C::CBPfeilIst, QStringLiteral("Pfeil"), 256, 130);
    QGroupBox* pf = group(t, C::GroupBoxPfeil, QStringLiteral("Strompfeil"), {306, 122, 168, 60});
    edit(pf, C::EditPfeilText, 4, 14, 90);
    check(pf, C::CBPfeilRi, QStringLiteral("Richtung"), 98, 14);
    label(pf, QStringLiteral("x Pfeilabstand y"), 4, 36);
    num(pf, C::NEPfeilAbsX, 86, 36, 26);
    num(pf, C::NEPfeilAbsY, 128, 36, 26);

    // Text group.
    QGroupBox* tx = group(t, C::GroupBoxZeiText, QStringLiteral("Text"), {478, 0, 300, 180});
    // The rows lie 20 pixels apart, at 12, 32, 52 and 72, and the caption for the line spacing
    // follows at 92. A fifth line would land on it.
    const C lines[4] = {C::EditKommZ1, C::EditKommZ2, C::EditKommZ3, C::EditKommZ4};
    for (int i = 0; i < 4; ++i) {
        label(tx, QStringLiteral("Zeile %1").arg(i + 1), 4, 12 + 20 * i);
        edit(tx, lines[i], 48, 12 + 20 * i, 246);
    }
    labelId(tx, C::LabelStammBez, QStringLiteral("Zeilenabstand"), 4, 92);
    num(tx, C::NEZeiTextAbstand, 4, 110, 28);
    check(tx, C::CBZeichTextDurch, QStringLiteral("durchstreichen"), 52, 110);
    label(tx, QStringLiteral("Schriftbild am Ausdruck prüfen"), 148, 110);
    check(tx, C::CheckBoxIndexIst, QStringLiteral("Index"), 4, 132);
    edit(tx, C::EditIndexText, 58, 132, 64);
    labelId(tx, C::LabelIndexOrt, QStringLiteral("x     Ort    y"), 128, 132);
    num(tx, C::NEIndexX, 196, 132, 30);
    num(tx, C::NEIndexY, 246, 132, 30);
    labelId(tx, C::LabelIndexTextAbs, QStringLiteral("Indexabstand"), 4, 155);
    num(tx, C::NEIndexTextAbs, 70, 155, 24);
    button(tx, C::ButtonZeiAus, QStringLiteral("Teil aus"), 112, 154, 184);

    // Picture.
    check(t, C::CBBildDatei, QStringLiteral("Bilddatei verwenden"), 782, 0);
    // The check box above is a child of the tab and not of this group, so hiding or disabling the
    // group leaves the check box usable.
    QGroupBox* bi = group(t, C::GBBild, QStringLiteral("Bilddatei einfügen"), {782, 20, 134, 112});
    button(bi, C::ButtonBildDatei, QString(), 4, 16, 126);
    label(bi, QStringLiteral("BildFaktor"), 4, 42);
    // A plain text field, unlike the num() fields around it: it has no up/down, and TNumEdit's
    // filter does not apply to it.
    edit(bi, C::NEBildFaktor, 62, 42, 66);
    check(bi, C::CBBildrandZeigen, QStringLiteral("BildRand"), 4, 64);
    colour(bi, C::ColorCBildRand, 88, 64);
    label(bi, QStringLiteral("Randdicke"), 4, 88);
    num(bi, C::NERandBreite, 62, 88, 30);

    // Tab "Form Linien".
    t = tab2;
    label(t, QStringLiteral("x    Ursprung   y"), 4, 4);
    num(t, C::NEZeiMX, 88, 4);
    num(t, C::NEZeiMY, 140, 4);
    label(t, QStringLiteral("x   Text    y"), 196, 4);
    num(t, C::NEZeiTextX2, 258, 4);
    num(t, C::NEZeiTextY2, 310, 4);
    check(t, C::CheckBoxA, QStringLiteral("Linie A"), 366, 4);
    check(t, C::CheckBoxC, QStringLiteral("Linie C"), 430, 4);
    check(t, C::CBKlemmeA, QStringLiteral("Klemme A"), 494, 4);
    check(t, C::CBKlemmeC, QStringLiteral("Klemme C"), 566, 4);
    check(t, C::CBUfw, QStringLiteral("Umformer"), 638, 4);
    check(t, C::CBSchalter, QStringLiteral("Schalter"), 712, 4);
    labelId(t, C::LabelSchAbs, QStringLiteral("x Abstand y"), 780, 4);
    num(t, C::NESchAbsX, 840, 4, 24);
    num(t, C::NESchAbsY, 880, 4, 24);

    // Ids and captions of one line group, so that a single loop builds both. The id members all
    // have the same type: the compiler does not notice two swapped entries in the table below, and
    // the controls would silently act on the wrong field.
    struct LineIds {
        C group, x, y, breite, abstand, farbe, hint, stil, stilLabel, nachbarLabel, nachbar, ufw, point, dist,
            distLabel, nachbar2Label, nachbar2, ufw2;
        const char* title;
        const char* stilCaption;
        const char* nachbarCaption;
        const char* pointCaption;
        const char* nachbar2Caption;
        int top;
    };
    // The last number is the top of the group. Each group is 74 high, so the first ends at 28 + 74
    // = 102, just above the second at 104.
    const LineIds lineIds[2] = {
        {C::GroupBoxLinieA, C::NEZeiAX, C::NEZeiAY, C::NEZeiABreite, C::NEZeiAAbstand, C::ColorCZeiA,
         C::ColorCZeiAHint, C::CBZeiAStil, C::LabelZeiAStil, C::LabelNachbarA, C::CBNachbarA, C::ButtonUfwA,
         C::CheckBoxB, C::NEZeiAB, C::LabelZeiAB, C::LabelNachbarB, C::CBNachbarB, C::ButtonUfwB,
         "Linie A", "Sil Linie A", "Nachbar A", "B", "Nachbar B", 28},
        {C::GroupBoxLinieC, C::NEZeiCX, C::NEZeiCY, C::NEZeiCBreite, C::NEZeiCAbstand, C::ColorCZeiC,
         C::ColorCZeiCHint, C::CBZeiCStil, C::LabelZeiCStil, C::LabelNachbarC, C::CBNachbarC, C::ButtonUfwC,
         C::CheckBoxD, C::NEZeiCD, C::LabelZeiCD, C::LabelNachbarD, C::CBNachbarD, C::ButtonUfwD,
         "Linie C", "Sil Linie C", "Nachbar C", "D", "Nachbar D", 104},
    };
    for (const LineIds& l : lineIds) {
        QGroupBox* g = group(t, l.group, QString::fromUtf8(l.title), {2, l.top, 440, 74});
        label(g, QStringLiteral("x"), 4, 16);
        num(g, l.x, 14, 16);
        label(g, QStringLiteral("y"), 66, 16);
        num(g, l.y, 76, 16);
        label(g, QStringLiteral("Breite"), 130, 16);
        num(g, l.breite, 164, 16, 24);
        label(g, QStringLiteral("Abstand"), 206, 16);
        num(g, l.abstand, 250, 16, 24);
        label(g, QStringLiteral("Farbe   Hint"), 292, 16);
        colour(g, l.farbe, 350, 16);
        colour(g, l.hint, 394, 16);
        labelId(g, l.nachbarLabel, QString::fromUtf8(l.nachbarCaption), 4, 44);
        combo(g, l.nachbar, 60, 44, 134);
        // Lies over the neighbour list: the button covers y 43 to 65, the list 44 to 64, so a
        // visible button hides the list completely.
        button(g, l.ufw, QString(), 60, 43, 134);
        // The style sits where a sketch kind shows its second point; no kind shows both.
        labelId(g, l.stilLabel, QString::fromUtf8(l.stilCaption), 206, 44);
        combo(g, l.stil, 270, 44, 110);
        check(g, l.point, QString::fromUtf8(l.pointCaption), 206, 44);
        labelId(g, l.distLabel, QStringLiteral("Abstand"), 240, 44);
        num(g, l.dist, 284, 44, 30);
        // The group starts 440 wide, but the second neighbour's controls reach 400 + 150 = 550. A
        // child is clipped by its parent, so they are seen whole only once the group has been
        // widened.
        labelId(g, l.nachbar2Label, QString::fromUtf8(l.nachbar2Caption), 340, 44);
        // Starts hidden, because the button of the next line takes the same place.
        combo(g, l.nachbar2, 400, 44, 150)->hide();
        button(g, l.ufw2, QString(), 400, 43, 150);
    }

    QGroupBox* sch = group(t, C::GBSchalter, QStringLiteral("Schalterdetails"), {606, 104, 310, 74});
    // This group can lie over a line group. Without a background of its own, the controls beneath
    // would show through its gaps.
    sch->setAutoFillBackground(true);
    check(sch, C::CBZu, QStringLiteral("geschlossen"), 4, 16);
    label(sch, QStringLiteral("Bezeichnung"), 96, 16);
    edit(sch, C::EditSchBez, 164, 16, 140);
    labelId(sch, C::LabelSchBezOrt, QStringLiteral("x     Ort     y"), 4, 44);
    num(sch, C::NESCHBezX, 80, 44);
    num(sch, C::NESchBezY, 132, 44);
}

// ------------------------------------------------------------------ actions

void TStempdialog::answerFile() {
    // The picture and the sketch buttons ask for a file; its answer is the next action.
    const StampFile asked = editor_.FileAsked();
    // Stays empty when the user cancels. The caller has already ruled out StampFile::None, so
    // anything but a picture means the sketch file.
    std::optional<QString> path;
    if (asked == StampFile::Picture)
        path = askPicture(fileNameToQt(PictureDialogStart(host_.programDir())),
                          fileNameToQt(editor_.BildDateiVorgabe()));
    else
        path = askSketchFile();
    // The answer is run as an action of the button that belongs to the request, so it takes the
    // same way through the binder as a click.
    const C button = asked == StampFile::Picture ? C::ButtonBildDatei : C::ButtonSkizzespeichern;
    binder_->act(button, [&] {
        // A cancelled choice is passed on as an empty optional. FileChosen is called in that case
        // too, so the editor learns that its request was answered.
        std::optional<std::string> chosen;
        if (path) chosen = fileNameFromQt(*path);
        // The stamp keeps the bare name: the picture's folder is where the
        // plan's pictures are looked for first from now on.
        if (chosen && asked == StampFile::Picture) RememberPictureFolder(FolderOf(*chosen));
        // FileChosen stands first in the condition because it has to run in every case. The
        // message is limited to a picture that was really chosen: a cancel, or a sketch file the
        // editor turns down, shows nothing here. ExaminePicture serves only to give the cause in
        // the text.
        if (!editor_.FileChosen(chosen, host_) && asked == StampFile::Picture && chosen)
            showError(QStringLiteral("Die Bilddatei %1 kann nicht gelesen werden: %2.")
                          .arg(fileNameShown(*chosen), qs(ExaminePicture(*chosen).cause)));
    });
}

// ------------------------------------------------------------------ opening

void TStempdialog::prepare(TStempel* ZO, TStempel* ZKette, TStrecke* FKette, TSignal* SKette, TGleis* GKette,
                           TTeilVerb* TKette, TSchriftfeld* YSchrift, std::int32_t SBreite, std::int32_t Shoehe,
                           std::int32_t SX, std::int32_t SY, std::int32_t ZEMZ, bool Anzeige) {
    // Without a stamp nothing is touched, neither the preview nor the tab nor the view.
    if (!ZO) return;
    PreviewEdited edited;
    edited.ZO = ZO;
    // The values follow the order of the PreviewChains members, which differs from the order of
    // this method's parameters.
    const PreviewChains chains{GKette, SKette, TKette, FKette, ZKette, YSchrift};
    GFlaecheSetzen(7, SBreite, Shoehe, SX, SY, Anzeige, edited, chains);
    try {
        // Print settings and sheet size go in ahead of Begin, so the editor has them when it takes
        // the stamp.
        editor_.SetPrintSettings(&GlobalPrintSettings());
        editor_.SetBlatt(SBreite, Shoehe);
        editor_.Begin(*ZO, ZKette, ZEMZ);
    } catch (const std::exception& x) {
        // A failure in Begin is reported and not passed on. The steps below still run and Edit
        // still answers true, so the dialog opens nevertheless.
        showError(qs(x.what()));
    }
    // The dialog object can be opened more than once; each opening starts on the first tab again.
    page_->setCurrentIndex(0);
    binder_->show();
}

// Counterpart of prepare. The editor lets go first, and the preview is repainted after that.
void TStempdialog::finish() {
    editor_.End();
    GrundFlaeche()->update();
}

// Runs prepare, the modal loop and finish on a working copy. A null stamp returns before any copy
// is made.
void TStempdialog::Edit(TStempel* ZO, PlanDocument& doc, std::int32_t SX, std::int32_t SY, std::int32_t ZEMZ) {
    if (!ZO) return;
    ExecOnWorkingCopy(
        doc, ZO, *binder_, true,
        [&] {
            // The chains are read from doc inside the lambda, so prepare gets them as they stand
            // when it runs, not as they stood before ExecOnWorkingCopy was called.
            prepare(ZO, doc.StempelKette, doc.StreckeKette, doc.Signalkette, doc.GleisKette, doc.TVKette,
                    doc.Schriftfeld.get(), doc.PlanmaxBreite, doc.PlanmaxHoehe, SX, SY, ZEMZ, doc.GrafListe);
            // True lets the dialog open; the one case for not opening, a null stamp, has been
            // dealt with above.
            return true;
        },
        [&] { finish(); });
}

// QDialog's accept() and reject() both end up here, so Esc is subject to the editor's answer as
// well. If tryClose refuses, the base class is not called and the dialog stays open.
void TStempdialog::done(int r) {
    // The editor answers whether the dialog closes (not while the name is doubled).
    if (binder_->tryClose(r == Accepted ? CloseWay::Ok : CloseWay::Cancel)) TQuellEdit::done(r);
}

} // namespace beb::gui
