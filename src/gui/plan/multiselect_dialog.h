#pragma once
#include "core/plan/multiselect.h"

#include <QDialog>

#include <memory>

class QListWidget;
class QPushButton;

namespace beb {
class PlanDocument;
}

namespace beb::gui {

template <class Editor> class EditorBinder;

// "Mehrfachauswahl": every element of the plan by kind; the user picks one by
// its identifier and name, with the mouse or the keyboard. A thin form over
// MfachEditor; one instance serves every plan, each opening starts afresh.
class TMfach : public QDialog {
    Q_OBJECT
public:
    explicit TMfach(QWidget* parent = nullptr);
    ~TMfach() override;

    // Fills the lists, shows the form modally and returns the choice;
    // closed by Esc or its close box: Nichts and an empty identifier.
    void EditAll(const PlanDocument& doc, TElement& AEA, TIDText& AET);
    // Opens the lists on a plan without showing the form (also used by EditAll).
    void Fuellen(const PlanDocument& doc);

    QListWidget* LBSignal() const { return list(MfachCtl::LBSignal); }
    QListWidget* LBStrecke() const { return list(MfachCtl::LBStrecke); }
    QListWidget* LBTV() const { return list(MfachCtl::LBTV); }
    QListWidget* LBGleis() const { return list(MfachCtl::LBGleis); }
    QListWidget* LBStempel() const { return list(MfachCtl::LBStempel); }
    QPushButton* ButtonWahlOk() const { return ok_; }
    const MfachEditor& editor() const { return editor_; }

protected:
    // Every way of closing asks the editor.
    void done(int r) override;
    // Return in a list opens the entry it shows as current.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QListWidget* list(MfachCtl c) const;
    void liste(MfachCtl list, MfachCtl label, QRect r, QPoint at);
    void closeAs(CloseWay how);

    MfachEditor editor_;
    // After the editor: no connection outlives it.
    std::unique_ptr<EditorBinder<MfachEditor>> binder_;
    QPushButton* ok_ = nullptr;
};

} // namespace beb::gui
