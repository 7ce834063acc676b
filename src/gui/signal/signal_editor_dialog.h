#pragma once
#include "core/signal/signal_editor.h"
#include "gui/services/messages.h"
#include "gui/controls/control_binder.h"
#include "gui/plan/dialogbase.h"

#include <array>
#include <functional>
#include <memory>

class QTabWidget;
class QTableWidget;

namespace beb {
class PlanDocument;
}

namespace beb::gui {

class TNumUpDown;

// The signal dialog: a thin form over SignalEditor, which holds the signal
// and every rule. Each control hands its action to the editor; then the form
// shows the editor's state again with the controls' signals blocked.
class TSignalElemEdit : public TQuellEdit {
    Q_OBJECT
public:
    explicit TSignalElemEdit(QWidget* parent = nullptr);

    // Opens the dialog modally for the plan's signal SO, the preview centred
    // on the mouse point. Returns when it closes; the caller then reads
    // SO->Signaltot. A signal without designation becomes "tot" and the
    // dialog is not shown.
    void Edit(TSignal* SO, PlanDocument& doc, TPoint mouse);

    const SignalEditor& Editor() const { return editor_; }
    // The widget of a control (the edit of a whole-number field).
    QWidget* Control(SigCtl c) const { return widgets_[std::size_t(c)]; }
    TNumUpDown* UpDownOf(SigCtl c) const { return upDowns_[std::size_t(c)]; }
    QTabWidget* PageControlSignal() const { return pages_; }
    QTableWidget* rFFeldstark() const { return feldstark_; }
    QTableWidget* rFUSumme() const { return usumme_; }

public slots:
    // Closing asks the editor (CloseWay::Ok for "alles klar", Enter and Esc).
    void done(int r) override;

private:
    void build();

    SignalEditor editor_;
    std::unique_ptr<EditorBinder<SignalEditor>> binder_;
    std::array<QWidget*, std::size_t(SigCtl::Count)> widgets_{};
    std::array<TNumUpDown*, std::size_t(SigCtl::Count)> upDowns_{};
    QTabWidget* pages_ = nullptr;
    QTableWidget* feldstark_ = nullptr;
    QTableWidget* usumme_ = nullptr;
};

} // namespace beb::gui
