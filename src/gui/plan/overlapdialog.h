#pragma once
#include "core/plan/overlap_choice.h"

#include <QDialog>

#include <memory>
#include <vector>

class QFontMetrics;
class QPushButton;
class QString;

namespace beb::gui {

// text fitted to width pixels: elided in the middle, or, where the middle
// holds what differs from the other candidates (from the character
// differsAt on), the beginning and the text from just before that place.
QString ElideKeepingDifference(const QFontMetrics& fm, const QString& text, int differsAt, int width);

template <class Editor> class EditorBinder;

// "Mehrfachauswahl": the question which of the overlapping elements under the
// mouse is meant. The message stands at the top, under it one button per
// candidate, stacked at full width, candidate 1 first. A thin form over
// OverlapEditor: the answer is the pressed button's modal result; closing
// without a button answers mrCancel.
class TOverlapDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kButtonHeight = 22;

    explicit TOverlapDialog(const OverlapDialog& d, QWidget* parent = nullptr);
    ~TOverlapDialog() override;

    // Shows the dialog modally, each time without a choice, and returns the
    // modal result of the choice.
    std::int32_t ask();
    // The buttons shown, in candidate order.
    const std::vector<QPushButton*>& Buttons() const { return shown_; }
    const OverlapEditor& editor() const { return editor_; }

protected:
    // Return and Enter choose the candidate whose button has the focus.
    void keyPressEvent(QKeyEvent* e) override;
    // Every way of closing asks the editor.
    void done(int r) override;

private:
    void layoutOpening();
    // Captions too long for their button lose their middle, never what
    // tells one candidate from another.
    void fitCaptions();
    void closeAs(CloseWay how);

    OverlapEditor editor_;
    // After the editor: no connection outlives it.
    std::unique_ptr<EditorBinder<OverlapEditor>> binder_;
    std::vector<QPushButton*> buttons_; // all nine
    std::vector<QPushButton*> shown_;
};

} // namespace beb::gui
