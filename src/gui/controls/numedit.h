#pragma once
#include <QLineEdit>

#include <cstdint>
#include <functional>

class QToolButton;

namespace beb::gui {

// An edit field that yields an integer: the number its text reads as (see
// NumEditParse). A text that is no whole number ("12.5", "12,5", letters, too
// many digits) is not read: the field keeps yielding its last good number,
// turns silver and says so in its tool tip, and shows that number again when
// it is left. An emptied field (or a lone minus) yields its last good number
// too, without a word, and shows it again when it is left.
class TNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget* parent = nullptr);

    std::int32_t Number();
    void setNumber(std::int32_t value);
    // The same property under its second name.
    std::int32_t Value() { return Number(); }
    void setValue(std::int32_t value) { setNumber(value); }

    // The field holds a refused text.
    bool Refused() const { return refused_; }
    // A quiet field marks a refused text but leaves the message to whoever
    // bound it (one message per refused entry).
    void SetQuiet(bool quiet) { quiet_ = quiet; }

protected:
    void focusOutEvent(QFocusEvent* e) override;

private:
    void Mark(bool refused);

    std::int32_t lastGood_ = 0;
    bool refused_ = false;
    bool quiet_ = false;
};

// The up-down beside a number edit: one step up or down within its range.
// It stands right of the edit, as high as the edit, 13 pixels wide.
class TNumUpDown : public QWidget {
public:
    TNumUpDown(TNumEdit* edit, QWidget* parent, std::int32_t lo = 0, std::int32_t hi = 0);
    void setRange(std::int32_t lo, std::int32_t hi);
    QToolButton* Up() const { return up_; }
    QToolButton* Down() const { return down_; }
    TNumEdit* Edit() const { return edit_; }
    // Where a dialog binder takes the steps; unset, the edit's number steps.
    std::function<void(int delta)> onStep;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void step(int d);
    TNumEdit* edit_;
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
    std::int32_t lo_ = 0;
    std::int32_t hi_ = 0;
};

} // namespace beb::gui
