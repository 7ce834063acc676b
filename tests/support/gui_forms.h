#pragma once
// Every form of the editor registry, opened on a plan window as the program
// opens it: from the plan window's commands, its element dialogs, the main
// window's menu, or from the dialog that opens it (the formula editor from
// the project dialog, the coupling-matrix window from the TV dialog). The
// gui checks over every form (the field walk, the widget kinds) take their
// list from here; a test holds the table to the registry.
#include "core/app/editor_registry.h"
#include "core/base/host.h"
#include "core/plan/hittest.h"
#include "core/plan/mouse_edit.h"
#include "core/plan/plan_document.h"
#include "core/plan/plan_file.h"
#include "form_kinds.h"
#include "plan_test_support.h"
#include "gui/app/appdialogs.h"
#include "gui/app/mainwindow.h"
#include "gui/calc/rfkabel_chooser_dialog.h"
#include "gui/app/bebplanform.h"
#include "gui/print/options_editor_dialog.h"
#include "gui/sheet/project_editor_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QMessageBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace beb::test {

// A switch as a plan of an older version holds it: the mouse editing makes
// no tracks any more, so the plans of the test data have none.
inline TGleis& AddTrack(PlanDocument& doc, const std::string& name, TPoint at) {
    TGleis* g = doc.NewGleis();
    g->BezText.t = name;
    g->WeArt = TEArt::Weiche;
    g->SetFFIndex(doc.NeuerGleisIndex());
    g->WeichenArtSetzen();
    g->Null = at;
    g->SetMarked(false);
    doc.GEAdd(g);
    return *g;
}

// The plan every form opens on: a plan of the test data, with a track added
// where it has none, and every line with the multi-conductor calculation and
// every TV with an operating current, so that the TV dialog shows its
// "Matrix" button.
inline bool LoadFormsPlan(PlanDocument& doc, MessageService& messages, const char* plan) {
    const LoadResult r = LoadFromFile(doc, std::string(BEB_TEST_DATA "/plans/") + plan, messages);
    if (!doc.GleisKette) AddTrack(doc, "W1", {120, 90});
    for (TStrecke* s = doc.StreckeKette; s; s = s->FStreckeNachF) s->Beproo = true;
    for (TTeilVerb* t = doc.TVKette; t; t = t->FTVNachF) {
        t->BStrom = true;
        if (t->ITVB == 0) t->ITVB = 0.8;
    }
    doc.Changed = false;
    return !r.refusedVersion && !r.endedEarly;
}

// The program's main window with its application-wide dialogs and one plan
// window on a plan of the test data (LoadFormsPlan).
class GuiPlanWindow {
public:
    GuiPlanWindow(HostServices& host, MessageService& messages, const char* plan = "rich.beb")
        : main_(host, messages) {
        gui::registerApplicationDialogs(main_.dialogs());
        main_.dialogs().createAll(&main_);
        main_.show();
        plan_ = qobject_cast<gui::TBebPlanForm*>(main_.NewWindow());
        if (plan_) loaded_ = LoadFormsPlan(plan_->document(), messages, plan);
    }
    ~GuiPlanWindow() {
        // Whatever the visits did, the window closes without asking.
        if (plan_) plan_->document().Changed = false;
    }
    bool loaded() const { return loaded_; }
    gui::THauptForm& main() { return main_; }
    gui::TBebPlanForm& plan() { return *plan_; }
    PlanDocument& doc() { return plan_->document(); }

private:
    gui::THauptForm main_;
    gui::TBebPlanForm* plan_ = nullptr;
    bool loaded_ = false;
};

// The name a registry entry gives a form: its class without the namespace.
inline QString FormName(const QObject& o) {
    const QString c = QString::fromLatin1(o.metaObject()->className());
    return c.mid(c.lastIndexOf(QLatin1Char(':')) + 1);
}

// Closes a dialog as the user would (Abbruch, then OK); one that refuses both
// is closed by force, and false says so.
inline bool CloseForm(QDialog& d) {
    for (int r : {int(QDialog::Rejected), int(QDialog::Accepted)}) {
        if (!d.isVisible()) return true;
        r == QDialog::Rejected ? d.reject() : d.accept();
        QApplication::processEvents();
    }
    if (!d.isVisible()) return true;
    d.QDialog::done(QDialog::Rejected);
    return false;
}

// While it lives: runs `then` on the form once it is the active modal
// window, answers every message box (each handed to `box` first), and
// closes any other dialog that stands in the way of the form for longer
// than a while (`strays`). The boxes have a timer of their own: a timer
// does not fire again while its own call (the visit) still runs.
class WhenModal {
public:
    WhenModal(std::string_view form, std::function<void(QDialog&)> then,
              std::function<void(const QString&)> box = {})
        : form_(QString::fromUtf8(form.data(), qsizetype(form.size()))), then_(std::move(then)), box_(std::move(box)) {
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { tick(); });
        QObject::connect(&boxes_, &QTimer::timeout, &boxes_, [this] {
            if (auto* mb = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); mb && mb->isVisible()) {
                if (box_) box_(mb->text());
                mb->done(QMessageBox::Ok);
            }
        });
        timer_.start(15);
        boxes_.start(10);
    }
    bool seen() const { return seen_; }
    QStringList strays;

private:
    void tick() {
        QWidget* m = QApplication::activeModalWidget();
        if (seen_ || !m || !m->isVisible() || qobject_cast<QMessageBox*>(m)) return;
        auto* d = qobject_cast<QDialog*>(m);
        if (d && FormName(*d) == form_) {
            seen_ = true;
            timer_.stop();
            then_(*d);
            return;
        }
        // A dialog the form's way does not lead through.
        if (m != waitingOn_) {
            waitingOn_ = m;
            since_.setRemainingTime(20000);
        } else if (since_.hasExpired()) {
            strays << FormName(*m);
            if (d) d->QDialog::done(QDialog::Rejected);
            else m->close();
        }
    }

    QString form_;
    std::function<void(QDialog&)> then_;
    std::function<void(const QString&)> box_;
    QTimer timer_, boxes_;
    QWidget* waitingOn_ = nullptr;
    QDeadlineTimer since_;
    bool seen_ = false;
};

// What a visit does with the open form.
struct FormVisit {
    std::function<void(QDialog&)> seen;         // the form, open and active
    std::function<void(const QString&)> box;    // a message box that came up (answered OK)
    bool closedByForce = false;                 // the form refused both ways of closing
    QStringList strays;                         // other dialogs that stood in the way
};

// Opens the form named `form` and, inside the way there, runs `visit`.
// `visit` opens the next form on the way (or the form itself) with `action`
// and answers whether it was seen.
inline bool OpenThrough(FormVisit& v, std::string_view form, const std::function<void()>& action) {
    WhenModal w(form, [&](QDialog& d) {
        if (v.seen) v.seen(d);
        if (!CloseForm(d)) v.closedByForce = true;
    }, v.box);
    action();
    v.strays << w.strays;
    return w.seen();
}

// On the way to a form behind another: opens the outer form with `action`
// and, inside it, does `inner` (which opens the form itself).
inline bool OpenInside(FormVisit& v, std::string_view outer, const std::function<void()>& action,
                       const std::function<bool(QDialog&)>& inner) {
    bool innerSeen = false;
    WhenModal w(outer, [&](QDialog& d) {
        innerSeen = inner(d);
        if (!CloseForm(d)) v.closedByForce = true;
    }, v.box);
    action();
    v.strays << w.strays;
    return w.seen() && innerSeen;
}

struct GuiForm {
    std::string_view form; // as the registry names it
    // Opens the form on the window's plan as the program does and visits it;
    // false when the plan holds nothing it opens on or it never showed.
    std::function<bool(GuiPlanWindow&, FormVisit&)> open;
};

namespace detail {

inline DialogRequest Request() {
    DialogRequest r;
    r.x = 100;
    r.y = 100;
    return r;
}

// The TV dialog's coupling-matrix window: on the page "Abstand", the first
// row of the section grid for which the "Matrix" button shows, clicked, then
// the button.
inline bool MatrixFromTV(FormVisit& v, QDialog& tv) {
    auto* pages = tv.findChild<QTabWidget*>(QStringLiteral("PageControlTV"));
    auto* grid = tv.findChild<QTableWidget*>(QStringLiteral("KabelAbstand"));
    auto* matrix = tv.findChild<QAbstractButton*>(QStringLiteral("ButtonMatrix"));
    if (!pages || !grid || !matrix) return false;
    pages->setCurrentIndex(pages->indexOf(grid->parentWidget()));
    QApplication::processEvents();
    for (int row = 0; row < grid->rowCount(); ++row) {
        grid->scrollToItem(grid->item(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 0)).center());
        QApplication::processEvents();
        if (!matrix->isHidden() && matrix->isEnabled()) return OpenThrough(v, "TMatteDialog", [&] { matrix->click(); });
    }
    return false;
}

} // namespace detail

// Every form the registry knows, and those the other dialogs' groups
// register, each with its way in.
inline const std::vector<GuiForm>& GuiForms() {
    using W = GuiPlanWindow;
    static const std::vector<GuiForm> all = {
        {"TSignalElemEdit",
         [](W& w, FormVisit& v) {
             PlanDocument& doc = w.doc();
             return doc.Signalkette &&
                    OpenThrough(v, "TSignalElemEdit",
                                [&] { w.plan().editSignal(*doc.Signalkette, doc, detail::Request()); });
         }},
        {"TStreckenElemEdit",
         [](W& w, FormVisit& v) {
             PlanDocument& doc = w.doc();
             return doc.StreckeKette &&
                    OpenThrough(v, "TStreckenElemEdit",
                                [&] { w.plan().editStrecke(*doc.StreckeKette, doc, detail::Request()); });
         }},
        {"TTVElemEdit",
         [](W& w, FormVisit& v) {
             PlanDocument& doc = w.doc();
             return doc.TVKette &&
                    OpenThrough(v, "TTVElemEdit", [&] { w.plan().editTV(*doc.TVKette, doc, detail::Request(), {}); });
         }},
        {"TStempdialog",
         [](W& w, FormVisit& v) {
             PlanDocument& doc = w.doc();
             return doc.StempelKette &&
                    OpenThrough(v, "TStempdialog",
                                [&] { w.plan().editStempel(*doc.StempelKette, doc, detail::Request()); });
         }},
        {"TGleisElemEdit",
         [](W& w, FormVisit& v) {
             PlanDocument& doc = w.doc();
             return doc.GleisKette &&
                    OpenThrough(v, "TGleisElemEdit",
                                [&] { w.plan().editGleis(*doc.GleisKette, doc, detail::Request()); });
         }},
        // F10.
        {"TPlanbez",
         [](W& w, FormVisit& v) {
             return w.doc().Schriftfeld && OpenThrough(v, "TPlanbez", [&] { w.plan().interaction().ProjekFormat(); });
         }},
        // The project dialog's formula button of the operating current.
        {"TFormel",
         [](W& w, FormVisit& v) {
             return w.doc().Schriftfeld &&
                    OpenInside(v, "TPlanbez", [&] { w.plan().interaction().ProjekFormat(); }, [&](QDialog& d) {
                        QAbstractButton* b = static_cast<gui::TPlanbez&>(d).ButtonGVB();
                        return b && b->isEnabled() && OpenThrough(v, "TFormel", [&] { b->click(); });
                    });
         }},
        {"TDeckBlatt",
         [](W& w, FormVisit& v) {
             return w.doc().Schriftfeld && OpenThrough(v, "TDeckBlatt", [&] { w.plan().ObjektButton()->click(); });
         }},
        {"TDruckerDialog",
         [](W& w, FormVisit& v) {
             return OpenThrough(v, "TDruckerDialog", [&] { w.plan().interaction().DruckGleis(); });
         }},
        // Nothing in the program opens the options; they edit the plan's switches.
        {"TOption",
         [](W& w, FormVisit& v) {
             auto* d = w.main().dialogs().get<gui::TOption>();
             bool gl = w.doc().GrafListe, skizze = w.doc().Skizze;
             return d && OpenThrough(v, "TOption", [&] { d->Edit(gl, skizze, 0); });
         }},
        // A right click on an empty spot.
        {"TNeuObjektAuswahl",
         [](W& w, FormVisit& v) {
             TElement gruppe = TElement::Nichts;
             TEArt art = w.doc().WeSiBe;
             std::string name;
             return OpenThrough(v, "TNeuObjektAuswahl", [&] { w.plan().NeuObjektAuswahl(gruppe, art, name); });
         }},
        // F11.
        {"TMfach",
         [](W& w, FormVisit& v) { return OpenThrough(v, "TMfach", [&] { w.plan().interaction().ObjekteAlle(); }); }},
        // A press on the first point where several elements lie.
        {"TOverlapDialog",
         [](W& w, FormVisit& v) {
             const std::vector<PlanHitState> hits = Ueberlappungen(w.doc());
             return !hits.empty() && OpenThrough(v, "TOverlapDialog", [&] {
                 w.plan().Mehrfachauswahl(MehrfachauswahlDialog(hits.front()));
             });
         }},
        {"TMatteDialog",
         [](W& w, FormVisit& v) {
             PlanDocument& doc = w.doc();
             // A section with the multi-conductor result: a TV along its line.
             SignaleAufDieErsteStrecke(doc);
             doc.Recalculate();
             for (TTeilVerb* tv = doc.TVKette; tv; tv = tv->FTVNachF) {
                 bool seen = false;
                 OpenInside(v, "TTVElemEdit", [&] { w.plan().editTV(*tv, doc, detail::Request(), {}); },
                            [&](QDialog& d) { return seen = detail::MatrixFromTV(v, d); });
                 if (seen) return true;
             }
             return false;
         }},
        // "Speichern unter" of the plan window.
        {"TDateiDialog",
         [](W& w, FormVisit& v) { return OpenThrough(v, "TDateiDialog", [&] { w.plan().CmSaveAsClick(); }); }},
        {"TKappaDialog", [](W& w, FormVisit& v) { return OpenThrough(v, "TKappaDialog", [&] { w.main().KappaAusListe(); }); }},
        // Nothing in the program opens the cable chooser; it opens as the soil chooser does.
        {"TrfKabelDialog",
         [](W& w, FormVisit& v) {
             auto* d = w.main().dialogs().get<gui::TrfKabelDialog>();
             double kappa = 0;
             return d && OpenThrough(v, "TrfKabelDialog", [&] { d->Edit(kappa, true); });
         }},
    };
    return all;
}

inline const GuiForm* GuiFormByName(std::string_view form) {
    for (const GuiForm& f : GuiForms())
        if (f.form == form) return &f;
    return nullptr;
}

// The controls of an editor's list that have no widget of their name and
// kind in the form (one widget each), through the registry's view of it.
inline QStringList ControlsWithoutTheirWidget(const AnyEditor& e, const QWidget* form) {
    return ControlsWithoutTheirWidget(
        e.Count(), [&](std::size_t c) { return e.Name(c); }, [&](std::size_t c) { return e.Kind(c); }, form);
}

} // namespace beb::test
