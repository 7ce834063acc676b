/*
 * Lays out and runs the modal form that edits one track over a preview of the plan. build()
 * creates the controls on three tabs and registers them by id with a binder, which carries actions
 * to the editor and views back. Edit passes prepare and finish to a helper that works on a copy of
 * the plan; when prepare answers false the dialog does not open. The pictures on the kind buttons
 * are drawn by the track class itself, from throwaway tracks.
 */
#include "gui/track/track_editor_dialog.h"
#include "gui/print/print_settings.h"

#include "core/dialogs/controls.h"
#include "core/plan/plan_document.h"
#include "gui/services/messages.h"
#include "gui/canvas/qtcanvas.h"
#include "gui/controls/caption.h"
#include "gui/controls/colorcombo.h"
#include "gui/controls/control_binder.h"
#include "gui/controls/numedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <exception>
#include <tuple>

namespace beb::gui {

using C = TrackCtl;

namespace {

// The picture of a kind button: a track of that kind as the plan draws it.
QIcon KindPicture(TEArt art) {
    // Sets up a temporary track of the kind, works out its legs and draws it once. The order
    // matters: kind first, then the special lengths and angles, then the leg points, then the
    // drawing.
    constexpr double zoom = 2.6;
    // The same 62 by 56 as the icon size set on the buttons, so the picture is not scaled down.
    QPixmap pm(62, 56);
    // A new QPixmap has undefined content, so it must be filled before anything is drawn on it.
    pm.fill(Qt::transparent);
    TGleis g;
    g.WeArt = art;
    g.WeichenArtSetzen();
    // These settings come after WeichenArtSetzen so that it cannot overwrite them. The two kinds
    // mirror each other about 180 degrees: leg B points to 180 + 45 = 225 for GspRe and to 180 -
    // 45 = 135 for GspLi, and leg D is left out.
    if (art == TEArt::GspRe || art == TEArt::GspLi) {
        g.GlSchB.Lang = 4.0;
        g.GlSchB.Winkel = art == TEArt::GspRe ? 225 : 135;
        g.GlSchD.ist = false;
    }
    // Has to follow the changes to length and angle above, so that the points are worked out from
    // the final values.
    for (TGlSch* l : {&g.GlSchA, &g.GlSchB, &g.GlSchC, &g.GlSchD}) TGleis::SchenkelPunkt(*l);
    // Switches the name text off, so the icon shows the track alone.
    g.BezText.ist = false;
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QtCanvas canvas(p, CanvasMapping::screen());
    try {
        // If drawing throws, the button keeps whatever had been painted up to then, possibly
        // nothing.
        g.Anzeige(canvas, zoom, TDarstellung::stPlan, 12, 11);
    } catch (const std::exception&) {
        // A picture is decoration only.
    }
    return QIcon(pm);
}

} // namespace

// The binder is created before build(), which binds every id through it. showError is a default
// that can be replaced later, since the message callback looks it up at each call.
TGleisElemEdit::TGleisElemEdit(QWidget* parent) : TQuellEdit(parent) {
    showError = [this](const QString& text) { showErrorBox(this, text); };
    setObjectName(QStringLiteral("GleisElemEdit"));
    setWindowTitle(QStringLiteral("W"));
    // No border icons: "alles klar" is the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(662, 549);
    binder_ = std::make_unique<EditorBinder<TrackEditor>>(editor_);
    binder_->showMessage = [this](const EditorMessage& m) { showError(qs(m.text)); };
    // The form counts as active only while the editor holds a track.
    binder_->active = [this] { return editor_.EGO() != nullptr; };
    binder_->shown = [this](const TrackView& v) {
        setShownTitle(this, qs(v.caption));
        GrundFlaeche()->update();
    };
    // The editor closed the dialog (the delete button): it goes as "alles klar".
    binder_->close = [this](bool accepted) {
        // Goes straight to the base class: the editor has already decided to close, and this
        // class's done() would ask it again.
        if (isVisible()) TQuellEdit::done(accepted ? Accepted : Rejected);
    };
    build();
}

// Closes only if the editor agrees; otherwise the base class is not called and the dialog stays
// open.
void TGleisElemEdit::done(int r) {
    if (binder_->tryClose(r == Accepted ? CloseWay::Ok : CloseWay::Cancel)) TQuellEdit::done(r);
}

// ------------------------------------------------------------------ layout

void TGleisElemEdit::build() {
    page_ = new QTabWidget(this);
    page_->setObjectName(QStringLiteral("PageControl1"));
    // Fixed pixels that must fit the form's 662 by 549: the tabs end at 8 + 641 = 649 and 312 +
    // 233 = 545.
    page_->setGeometry(8, 312, 641, 233);
    auto* lage = new QWidget;
    auto* ausr = new QWidget;
    auto* form = new QWidget;
    lage->setObjectName(QStringLiteral("TabSheet1"));
    ausr->setObjectName(QStringLiteral("TabSheet2"));
    form->setObjectName(QStringLiteral("TabSheet3"));
    page_->addTab(lage, QStringLiteral("Lage"));
    page_->addTab(ausr, QStringLiteral("Ausrüstung"));
    page_->addTab(form, QStringLiteral("Form"));

    // Gives the widget its object name and makes it known to the binder; control(id), used further
    // down for the fonts, relies on that.
    auto reg = [this](C id, QWidget* w) {
        w->setObjectName(qs(CtlName(id)));
        binder_->bind(int(id), w);
        return w;
    };
    auto label = [](QWidget* p, const QString& text, int x, int y) {
        auto* l = new QLabel(text, p);
        l->move(x, y);
        l->adjustSize();
        return l;
    };
    auto num = [&](QWidget* p, C id, int x, int y, int w, bool upDown = true) {
        auto* e = new TNumEdit(p);
        e->setGeometry(x, y, w, 21);
        // The starting text is set before the field is bound, so that it is not taken for input.
        e->setText(QStringLiteral("0"));
        reg(id, e);
        if (upDown) binder_->bindUpDown(int(id), new TNumUpDown(e, p));
        return e;
    };
    auto colour = [&](QWidget* p, C id, int x, int y) {
        auto* c = new TColorCombo(p);
        c->move(x, y);
        reg(id, c);
        return c;
    };
    auto combo = [&](QWidget* p, C id, int x, int y, int w) {
        auto* c = new QComboBox(p);
        c->setGeometry(x, y, w, 21);
        reg(id, c);
        return c;
    };
    auto button = [&](QWidget* p, C id, const QString& text, QRect r) {
        auto* b = new QPushButton(text, p);
        b->setGeometry(r);
        // Keeps Enter in a text field from pressing a button, which QDialog otherwise allows for
        // push buttons.
        b->setAutoDefault(false);
        reg(id, b);
        return b;
    };
    auto check = [&](QWidget* p, C id, const QString& text, int x, int y) {
        auto* c = new QCheckBox(text, p);
        c->move(x, y);
        c->adjustSize();
        reg(id, c);
        return c;
    };

    // Tab "Lage": label and position.
    QWidget* t = lage;
    label(t, QStringLiteral("Bezeichnung"), 8, 6);
    label(t, QStringLiteral("x"), 80, 6);
    label(t, QStringLiteral("y"), 136, 6);
    label(t, QStringLiteral("Höhe"), 192, 6);
    label(t, QStringLiteral("Drehung"), 240, 6);
    label(t, QStringLiteral("Farbe   Hint"), 296, 6);
    label(t, QStringLiteral("Ursprung x            y"), 464, 6);
    auto* name = new QLineEdit(t);
    name->setGeometry(8, 24, 65, 21);
    name->setMaxLength(50);
    reg(C::TextEdit, name);
    num(t, C::NETextX, 80, 24, 40);
    num(t, C::NETextY, 136, 24, 40);
    num(t, C::NETextHoehe, 192, 24, 30);
    num(t, C::NETextWinkel, 240, 24, 36);
    colour(t, C::GTextColor, 292, 24);
    colour(t, C::GTextColorHint, 336, 24);
    button(t, C::BottonWDrehen, QStringLiteral("Drehen"), {384, 22, 49, 25});
    num(t, C::NumEditMMX, 464, 24, 34);
    num(t, C::NumEditMMY, 512, 24, 34);

    // One row per leg: A and B left, C and D right.
    for (int block = 0; block < 2; ++block) {
        // Both blocks have the same columns; the second is shifted right by 320, as are the rows
        // of legs C and D below.
        const int x0 = 320 * block;
        label(t, QStringLiteral("Länge"), x0 + 24, 54);
        label(t, QStringLiteral("Winkel"), x0 + 70, 54);
        label(t, QStringLiteral("Farbe"), x0 + 116, 54);
        label(t, QStringLiteral("Strang"), x0 + 156, 54);
        label(t, QStringLiteral("Nachbar"), x0 + 244, 54);
    }
    // The index gives letter, side and row: 0 is A at (0, 72), 1 is B at (0, 96), 2 is C at (320,
    // 72) and 3 is D at (320, 96).
    for (int i = 0; i < 4; ++i) {
        const TrackLegCtls k = TrackLeg(i);
        const QString L(QChar('A' + i));
        const int x0 = i < 2 ? 0 : 320;
        const int y = i % 2 == 0 ? 72 : 96;
        auto* cb = check(t, k.check, L, x0 + 2, y + 2);
        // The leg's letter shows whole in front of its length field.
        cb->setStyleSheet(QStringLiteral("QCheckBox { spacing: 2px; }"));
        // check() sized the box before the style sheet changed its spacing, so it is measured
        // again.
        cb->adjustSize();
        cb->setEnabled(false);
        num(t, k.lang, x0 + 24, y, 32);
        num(t, k.winkel, x0 + 70, y, 32);
        auto* farbe = colour(t, k.farbe, x0 + 116, y);
        // Narrowed to end at 116 + 38 = 154, just before the list that starts at 156.
        farbe->resize(38, 21);
        combo(t, k.art, x0 + 156, y, 86)->addItems([] {
            QStringList l;
            for (const std::string& s : TrackGleisArtItems()) l << qs(s);
            return l;
        }());
        combo(t, k.nachbar, x0 + 244, y, 72);
        // The unlink button takes the neighbour list's place while the leg is linked.
        button(t, k.loesen, QString(), {x0 + 244, y, 72, 21})->hide();
    }

    QFont note = font();
    note.setBold(true);
    note.setPixelSize(13);
    for (const auto& [text, x, y] : {std::tuple{TrackEditor::kHinweis1, 23, 128},
                                     std::tuple{TrackEditor::kHinweis2, 16, 148}}) {
        QLabel* l = label(t, QString::fromUtf8(text), x, y);
        l->setFont(note);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, QColor(0, 0, 128));
        l->setPalette(pal);
        // label() measured the text in the normal font; in the larger bold one it would be cut off
        // without this second adjustSize.
        l->adjustSize();
    }
    button(t, C::ButtonWeicheAn, QStringLiteral("Aus"), {456, 136, 169, 25});
    button(t, C::ButtonWeLoe, QString(), {456, 168, 169, 25});

    // Tab "Ausrüstung".
    t = ausr;
    check(t, C::CheckBoxSo12, QStringLiteral("So12"), 16, 42);
    // The false leaves out the up/down, so this number can only be typed.
    num(t, C::NESo12Lang, 72, 40, 34, false);
    colour(t, C::ColorCombo12, 118, 40);
    check(t, C::CBWALang, QStringLiteral("Anfang"), 4, 74);
    num(t, C::NEWALang, 72, 72, 30);
    colour(t, C::ColorComboWA, 118, 72);
    // Has an object name but no id, so the binder does not know this label.
    label(t, QStringLiteral("Ende"), 36, 106)->setObjectName(QStringLiteral("WELabel"));
    num(t, C::NEWElang, 72, 104, 24);
    num(t, C::NEWAWM, 112, 104, 24);
    struct Group {
        C box, antrieb, farbe;
        const char* rechts;
        const char* links;
        int y;
    };
    for (const Group& g : {Group{C::GroupBoxWCD, C::AntriebArtCD, C::ColorComboCD, "RButtonCDrechts", "RButtonCDlinks", 20},
                           Group{C::GroupBoxWAB, C::AntriebArtAB, C::ColorComboAB, "RButtonABrechts", "RButtonABlinks", 68}}) {
        auto* box = new QGroupBox(t);
        box->setGeometry(224, g.y, 225, 49);
        reg(g.box, box);
        QComboBox* a = combo(box, g.antrieb, 8, 18, 108);
        for (const std::string& s : TrackAntriebItems()) a->addItem(qs(s));
        // Qt shows the placeholder while no entry is selected, that is, at index -1.
        a->setPlaceholderText(QStringLiteral("Weiche"));
        auto* f = colour(box, g.farbe, 120, 18);
        f->resize(36, 21);
        // Which hand the points lie: shown, not stored.
        auto* r = new QRadioButton(QStringLiteral("rechts"), box);
        // The radio buttons get names only and are not bound, so a click on them starts no editor
        // action. Being children of one box, each pair excludes only its own partner.
        r->setObjectName(QString::fromLatin1(g.rechts));
        r->move(160, 10);
        r->adjustSize();
        auto* l = new QRadioButton(QStringLiteral("links"), box);
        l->setObjectName(QString::fromLatin1(g.links));
        l->move(160, 27);
        l->adjustSize();
    }

    // Tab "Form": the seven kinds.
    t = form;
    // Five places in the first row and two in the second, 96 pixels apart for buttons of 89. The
    // loop runs over TrackKindButtons(), so a further kind needs a further entry here, or the
    // index runs past the table.
    const int places[7][2] = {{8, 8}, {104, 8}, {200, 8}, {296, 8}, {392, 8}, {8, 104}, {104, 104}};
    for (std::size_t i = 0; i < TrackKindButtons().size(); ++i) {
        const TrackKindButton& k = TrackKindButtons()[i];
        auto* b = new QToolButton(t);
        b->setGeometry(places[i][0], places[i][1], 89, 89);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setIcon(KindPicture(k.art));
        b->setIconSize(QSize(62, 56));
        b->setText(QString::fromUtf8(k.caption));
        b->setCheckable(true);
        reg(k.ctl, b);
    }
    // One font for all seven, small enough for the longest caption.
    int widest = 0;
    for (const TrackKindButton& k : TrackKindButtons())
        widest = std::max(widest, control(k.ctl)->fontMetrics().horizontalAdvance(QString::fromUtf8(k.caption)));
    // 83 is the button width of 89 less 3 pixels on each side. A caption 100 wide in a 10 point
    // font leads to 10 * 83 / 100 = 8.3 points.
    if (widest > 83) {
        QFont f = control(C::WeicheBB)->font();
        // pointSizeF() is -1 for a font given in pixels; then the pixel size is scaled instead,
        // but not below 8.
        if (f.pointSizeF() > 0)
            f.setPointSizeF(f.pointSizeF() * 83 / widest);
        else
            f.setPixelSize(std::max(8, f.pixelSize() * 83 / widest));
        for (const TrackKindButton& k : TrackKindButtons()) control(k.ctl)->setFont(f);
    }
}

// ------------------------------------------------------------------ opening

bool TGleisElemEdit::prepare(TGleis* GO, PlanDocument& doc, std::int32_t GX, std::int32_t GY, std::int32_t GLMZ) {
    // False keeps the dialog from opening. Edit has no null check of its own and relies on this
    // one.
    if (!GO) return false;
    editor_.SetPrintSettings(&GlobalPrintSettings());
    editor_.SetBlatt(doc.PlanmaxBreite, doc.PlanmaxHoehe);
    // Stays false when Begin throws: the error is shown, and the dialog does not open.
    bool show = false;
    try {
        show = editor_.Begin(GO, doc.GleisKette, GLMZ);
    } catch (const std::exception& x) {
        showError(qs(x.what()));
    }
    if (!show) return false;
    // A new track is not in the chain yet, which the plan's sketch switch
    // reaches: it shows as the tracks of the chain do.
    GO->GlSkizzeZeigen = doc.Skizze;
    PreviewEdited edited;
    edited.GO = GO;
    // The preview is set up only after Begin has accepted the track, and the view is shown last,
    // when editor and preview are both ready.
    GFlaecheSetzen(1, doc, GX, GY, edited);
    page_->setCurrentIndex(0);
    binder_->show();
    return true;
}

// Ends the editing first, then repaints the preview.
void TGleisElemEdit::finish() {
    editor_.End();
    GrundFlaeche()->update();
}

void TGleisElemEdit::Edit(TGleis* GO, PlanDocument& doc, std::int32_t GX, std::int32_t GY, std::int32_t GLMZ) {
    // Every way of closing confirms; a track without a name comes back "tot".
    ExecOnWorkingCopy(
        doc, GO, *binder_, true, [&] { return prepare(GO, doc, GX, GY, GLMZ); }, [&] { finish(); });
}

} // namespace beb::gui
