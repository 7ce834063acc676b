#pragma once
#include "core/base/host.h"
#include "gui/services/app_services.h"
#include "gui/services/dialogregistry.h"

#include <QMainWindow>

#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace beb::gui {

class PlanSubWindowBase;
class THilfeFenster;

// The program's main window: a multiple-document frame for plan windows with
// the main menu, the status bar and help. Closing it ends the program.
class THauptForm : public QMainWindow, public AppServices {
    Q_OBJECT
public:
    // Creating the main window sets up help: a missing help file is reported
    // through messages, once.
    THauptForm(HostServices& host, MessageService& messages, QWidget* parent = nullptr);
    ~THauptForm() override;

    QMdiArea* mdiArea() const { return mdi_; }
    HostServices& host() const override { return host_; }
    MessageService& messages() const override { return messages_; }
    DialogRegistry& dialogs() override { return dialogs_; }

    // Chooses the plan file to open, starting in dir; empty when cancelled.
    // Tests replace it.
    std::function<QString(QWidget* parent, const QString& dir)> openFileChooser;
    // The soil-conductivity chooser, set once that dialog exists; its menu
    // item is disabled until then.
    std::function<void(double& kappa)> kappaChooser;
    double kkaa = 0; // the value the soil-conductivity chooser returned

    QMenu* DateiMenu() const { return datei_; }
    QMenu* FensterMenu() const { return fenster_; }
    QMenu* InfoMenu() const { return info_; }
    QString helpFilePath() const;
    // The help index's window once HilfeIndex has opened it, else null.
    THilfeFenster* helpWindow() const { return hilfe_; }

public slots:
    PlanSubWindowBase* NewWindow();
    void MDINewClick();
    void MDIOpenClick();
    void Abf();
    void FileExit();
    void ShowHint(const QString& hint);

    void TileSideBySide();
    void TileOneAboveOther();
    void Cascade();
    void ArrangeIcons();

    void HilfeIndex();
    // F1 on a control of a dialog: the text popup of its help context at the
    // control, or, where there is none, the help file as HilfeIndex opens it.
    void HilfeZu(QWidget* control);
    void ShowAboutBox();
    void KappaAusListe();

    // Puts the active plan window's menus into the main menu.
    void MergeMenus();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void tile(int mode);
    void fitPlanWindow(QMdiSubWindow* w);

    HostServices& host_;
    MessageService& messages_;
    QMdiArea* mdi_;
    QMenu* datei_ = nullptr;
    QMenu* fenster_ = nullptr;
    QMenu* info_ = nullptr;
    THilfeFenster* hilfe_ = nullptr;
    QAction* kappaAction_ = nullptr;
    QObject* hintWatcher_ = nullptr;
    QObject* screenFitter_ = nullptr;
    QObject* helpKeys_ = nullptr;
    QString openDir_;
    QString openCaption_ = QStringLiteral("Öffnen");
    DialogRegistry dialogs_;
};

} // namespace beb::gui
