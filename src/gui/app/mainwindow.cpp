#include "gui/app/mainwindow.h"

#include "core/app/startup.h"
#include "core/app/tiling.h"
#include "core/app/window_fit.h"
#include "gui/app/aboutbox.h"
#include "gui/services/file_dialog.h"
#include "gui/app/helpwindow.h"
#include "gui/app/hints.h"
#include "gui/app/plansubwindow.h"
#include "gui/services/qthost.h"
#include "gui/app/screenfit.h"
#include "gui/canvas/localfiles.h"
#include "gui/controls/qstr.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDialog>
#include <QKeyEvent>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolTip>

#include <algorithm>
#include <functional>

namespace beb::gui {

namespace {

// F1 in a dialog, where the main window's help key does not reach.
class HelpKeyWatcher : public QObject {
public:
    HelpKeyWatcher(QObject* parent, std::function<void(QWidget*)> hilfe) : QObject(parent), hilfe_(std::move(hilfe)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() != Qt::Key_F1 || k->modifiers() != Qt::NoModifier) return false;
        auto* w = static_cast<QWidget*>(watched);
        if (!qobject_cast<QDialog*>(w->window())) return false;
        QWidget* fokus = QApplication::focusWidget();
        hilfe_(fokus && fokus->window() == w->window() ? fokus : w);
        return true;
    }

private:
    std::function<void(QWidget*)> hilfe_;
};

} // namespace

THauptForm::THauptForm(HostServices& host, MessageService& messages, QWidget* parent)
    : QMainWindow(parent),
      openFileChooser([this](QWidget* p, const QString& dir) {
          return chooseOpenFile(p, openCaption_, dir, qs(PlanFileFilter));
      }),
      host_(host), messages_(messages),
      mdi_(new QMdiArea(this)) {
    setObjectName(QStringLiteral("HauptForm"));
    setWindowTitle(QStringLiteral("Kelvor"));
    setHint(this, QStringLiteral("Hauptfenster"));
    mdi_->setBackground(QColor(192, 220, 192)); // clMoneyGreen
    mdi_->setActivationOrder(QMdiArea::CreationOrder);
    setCentralWidget(mdi_);
    mdi_->viewport()->installEventFilter(this);
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    buildMenus();
    resize(1033, 654);
    connect(mdi_, &QMdiArea::subWindowActivated, this, &THauptForm::MergeMenus);

    // Help set-up: the hint handler, then the help file.
    hintWatcher_ = new HintWatcher(this, [this](const QString& h) { ShowHint(h); });
    qApp->installEventFilter(hintWatcher_);
    // Every window and dialog opens wholly on the screen, however small.
    screenFitter_ = new ScreenFitter(this);
    qApp->installEventFilter(screenFitter_);
    helpKeys_ = new HelpKeyWatcher(this, [this](QWidget* w) { HilfeZu(w); });
    qApp->installEventFilter(helpKeys_);
    // The help file comes with the program; a missing one is said at the
    // user's first start and on F1, not at every start.
    const std::string help = fileNameFromQt(helpFilePath());
    if (HelpNoticeAtStart(host_, help, UserDirOf(host_))) messages_.show(HelpMissingText(help), MsgKind::Information);
    // Without a folder of the user's own the program writes nothing by
    // itself; that is said once, here.
    if (const std::string notice = OwnFolderNotice(host_); !notice.empty())
        messages_.show(notice, MsgKind::Information);
}

THauptForm::~THauptForm() {
    // The frame's children go after this object's own part: nothing of theirs
    // may call back into it any more.
    delete hintWatcher_;
    delete screenFitter_;
    delete helpKeys_;
    mdi_->viewport()->removeEventFilter(this);
    disconnect(mdi_, nullptr, this, nullptr);
}

void THauptForm::buildMenus() {
    datei_ = new QMenu(QStringLiteral("&Datei"), this);
    datei_->setObjectName(QStringLiteral("Datei"));
    datei_->addAction(QStringLiteral("&Neu"), this, &THauptForm::MDINewClick);
    datei_->addAction(QStringLiteral("Öffnen"), QKeySequence(Qt::Key_F2), this, &THauptForm::MDIOpenClick);
    datei_->addSeparator();
    datei_->addAction(QStringLiteral("&Beenden"), this, &THauptForm::FileExit);

    fenster_ = new QMenu(QStringLiteral("&Fenster"), this);
    fenster_->setObjectName(QStringLiteral("Fenster"));
    fenster_->addAction(QStringLiteral("Nebeneinander"), this, &THauptForm::TileSideBySide);
    fenster_->addAction(QStringLiteral("Untereinander"), this, &THauptForm::TileOneAboveOther);
    fenster_->addAction(QStringLiteral("Kaskade"), this, &THauptForm::Cascade);
    fenster_->addAction(QStringLiteral("Symbole"), this, &THauptForm::ArrangeIcons);

    info_ = new QMenu(QStringLiteral("Info"), this);
    info_->setObjectName(QStringLiteral("Info"));
    info_->addAction(QStringLiteral("HilfeIndex"), QKeySequence(Qt::Key_F1), this, &THauptForm::HilfeIndex);
    info_->addAction(QStringLiteral("Info über Kelvor.exe"), this, &THauptForm::ShowAboutBox);
    kappaAction_ = info_->addAction(QStringLiteral("Kappa aus Liste wählen"), this, &THauptForm::KappaAusListe);
    connect(info_, &QMenu::aboutToShow, this, [this] { kappaAction_->setEnabled(bool(kappaChooser)); });
    kappaAction_->setEnabled(false);

    MergeMenus();
}

void THauptForm::MergeMenus() {
    std::vector<MenuGroup> groups = {{0, datei_}, {8, fenster_}, {9, info_}};
    if (auto* plan = qobject_cast<PlanSubWindowBase*>(mdi_->currentSubWindow())) {
        for (const MenuGroup& m : plan->menus()) {
            if (!m.menu) continue;
            auto same = std::find_if(groups.begin(), groups.end(), [&](const MenuGroup& g) { return g.group == m.group; });
            if (same != groups.end())
                same->menu = m.menu;
            else
                groups.push_back(m);
        }
    }
    std::stable_sort(groups.begin(), groups.end(), [](const MenuGroup& a, const MenuGroup& b) { return a.group < b.group; });
    QMenuBar* bar = menuBar();
    bar->clear();
    for (const MenuGroup& g : groups) bar->addMenu(g.menu);
}

QString THauptForm::helpFilePath() const { return fileNameToQt(HelpFilePath(host_.programDir())); }

PlanSubWindowBase* THauptForm::NewWindow() {
    PlanSubWindowBase* w = createPlanWindow(this);
    mdi_->addSubWindow(w);
    w->show();
    fitPlanWindow(w);
    // The new window is the one worked in: active, with the keys.
    mdi_->setActiveSubWindow(w);
    w->setWindowTitle(qs(WaitingCaption));
    return w;
}

void THauptForm::MDINewClick() { NewWindow()->NeuesModell(); }

void THauptForm::MDIOpenClick() {
    const QString file = openFileChooser ? openFileChooser(this, openDir_) : QString();
    if (!file.isEmpty())
        NewWindow()->LoadFromFile(file);
    else
        NewWindow()->NeuesModell();
}

void THauptForm::Abf() {
    // Where a user keeps plans, saying what Esc does and where the samples are.
    openDir_ = fileNameToQt(StartOpenFolder(
        host_, fileNameFromQt(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)),
        fileNameFromQt(QDir::homePath())));
    ShowHint(qs(StartOpenHint(host_)));
    openCaption_ = qs(StartOpenCaption);
    MDIOpenClick();
    openCaption_ = QStringLiteral("Öffnen");
}

void THauptForm::FileExit() { close(); }

void THauptForm::ShowHint(const QString& hint) { statusBar()->showMessage(hint); }

void THauptForm::tile(int mode) {
    std::vector<QMdiSubWindow*> wins;
    for (QMdiSubWindow* w : mdi_->subWindowList(QMdiArea::CreationOrder))
        if (w->isVisible() && !w->isMinimized()) wins.push_back(w);
    const QSize area = mdi_->viewport()->size();
    const auto rects = TileRects(int(wins.size()), area.width(), area.height(), TileMode(mode));
    for (std::size_t i = 0; i < wins.size(); ++i) {
        if (wins[i]->isMaximized()) wins[i]->showNormal();
        wins[i]->setGeometry(rects[i].x, rects[i].y, rects[i].w, rects[i].h);
    }
}

// A plan window lies wholly in the main window's area, its frame and its
// scroll bars in reach: on a small screen or at a large scale the area can
// be smaller than the window's first size, and the area has no scroll bars.
void THauptForm::fitPlanWindow(QMdiSubWindow* w) {
    if (!w || !mdi_->isVisible() || w->isMaximized() || w->isMinimized()) return;
    const QSize area = mdi_->viewport()->size();
    if (area.isEmpty()) return;
    const QRect g = w->geometry();
    const TileRect was{g.x(), g.y(), g.width(), g.height()};
    const TileRect fit = FitWindow(was, WindowFrame{}, TileRect{0, 0, area.width(), area.height()});
    if (fit != was) w->setGeometry(fit.x, fit.y, fit.w, fit.h);
}

bool THauptForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mdi_->viewport() && event->type() == QEvent::Resize)
        for (QMdiSubWindow* w : mdi_->subWindowList()) fitPlanWindow(w);
    return QMainWindow::eventFilter(watched, event);
}

void THauptForm::TileSideBySide() { tile(int(TileMode::SideBySide)); }
void THauptForm::TileOneAboveOther() { tile(int(TileMode::OneAboveOther)); }
void THauptForm::Cascade() { mdi_->cascadeSubWindows(); }

void THauptForm::ArrangeIcons() {
    std::vector<QMdiSubWindow*> icons;
    for (QMdiSubWindow* w : mdi_->subWindowList(QMdiArea::CreationOrder))
        if (w->isMinimized()) icons.push_back(w);
    if (icons.empty()) return;
    const QSize icon = icons.front()->size();
    const QSize area = mdi_->viewport()->size();
    const auto rects = IconRects(int(icons.size()), icon.width(), icon.height(), area.width(), area.height());
    for (std::size_t i = 0; i < icons.size(); ++i) icons[i]->move(rects[i].x, rects[i].y);
}

void THauptForm::HilfeIndex() {
    const std::string help = fileNameFromQt(helpFilePath());
    if (!host_.fileExists(help)) {
        messages_.show(HelpMissingText(help), MsgKind::Information);
        return;
    }
    if (!hilfe_) hilfe_ = new THilfeFenster(this);
    // Read again each time: the file may have changed since.
    hilfe_->Zeige(HelpTopics(help));
    hilfe_->show();
    hilfe_->raise();
    hilfe_->activateWindow();
}

void THauptForm::HilfeZu(QWidget* control) {
    // The control's own context, or that of the nearest part holding it.
    const int kontext = helpContextOf(control);
    if (kontext > 0) {
        const std::string popups = JoinPath(host_.programDir(), HelpPopupFileName);
        const std::string nummer = std::to_string(kontext);
        for (const HelpTopic& t : HelpTopics(popups)) {
            if (t.context != nummer || t.text.empty()) continue;
            // As the help's text popup: red, at the control, under its title.
            const QPoint wo = control ? control->mapToGlobal(QPoint(0, control->height())) : QCursor::pos();
            const auto html = [](const std::string& s) {
                return qs(s).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
            };
            QToolTip::showText(wo,
                               QStringLiteral("<span style=\"color:#ff0000\"><b>") + html(HelpTopicHeading(t)) +
                                   QStringLiteral("</b><br>") + html(t.text) + QStringLiteral("</span>"),
                               control);
            return;
        }
    }
    const QString help = helpFilePath();
    if (kontext > 0 && !host_.fileExists(fileNameFromQt(help))) {
        messages_.show(HelpContextMissingText(kontext, fileNameFromQt(help)), MsgKind::Information);
        return;
    }
    HilfeIndex();
}

void THauptForm::ShowAboutBox() {
    if (auto* about = dialogs_.get<TAboutBox>()) about->exec();
}

void THauptForm::KappaAusListe() {
    if (kappaChooser) kappaChooser(kkaa);
}

void THauptForm::closeEvent(QCloseEvent* event) {
    // Every plan window is asked first; a refusal (Cancel, or a save that did
    // not happen) keeps every window open, so no plan is lost by quitting.
    const QList<QMdiSubWindow*> windows = mdi_->subWindowList();
    for (QMdiSubWindow* s : windows) {
        auto* plan = qobject_cast<PlanSubWindowBase*>(s);
        if (plan && !plan->CloseQuery()) {
            event->ignore();
            return;
        }
    }
    for (QMdiSubWindow* s : windows)
        if (auto* plan = qobject_cast<PlanSubWindowBase*>(s)) plan->setCloseAgreed(true);
    mdi_->closeAllSubWindows();
    const QList<QMdiSubWindow*> left = mdi_->subWindowList();
    if (left.isEmpty()) {
        event->accept();
        return;
    }
    for (QMdiSubWindow* s : left)
        if (auto* plan = qobject_cast<PlanSubWindowBase*>(s)) plan->setCloseAgreed(false);
    event->ignore();
}

} // namespace beb::gui
