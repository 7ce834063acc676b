#include "gui/controls/field_binding.h"

#include "gui/controls/numedit.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QToolTip>
#include <QValidator>

#include <algorithm>
#include <cstring>

namespace beb::gui {

namespace {

void ShowAtField(QLineEdit* e, const QString& msg) {
    e->setToolTip(msg);
    if (msg.isEmpty()) QToolTip::hideText();
    else if (e->isVisible()) QToolTip::showText(e->mapToGlobal(QPoint(0, e->height())), msg, e);
}

FieldMessageSink& Sink() {
    static FieldMessageSink sink;
    return sink;
}

// The field's part of a dialog binder: a validator (so that every text that
// enters the field, typed or pasted, passes the rule) and the visit from
// entering the field to leaving it.
class FieldBinder : public QValidator {
public:
    FieldBinder(QLineEdit* e, const FieldRule& rule, FieldCheck check)
        : QValidator(e), edit_(e), rule_(rule), check_(check), visit_(rule) {
        e->installEventFilter(this);
        // Qt's key filter of a field is the rule's as well: a line edit never
        // takes more than the text field stores.
        if (!rule.Number() && rule.capacity > 0) e->setMaxLength(int(rule.capacity));
        connect(e, &QLineEdit::inputRejected, this, [this] {
            if (!refusal_.isEmpty()) Say(refusal_);
        });
        connect(e, &QLineEdit::textChanged, this, [this](const QString& t) {
            if (check_ != FieldCheck::Value) return;
            const std::string msg = visit_.Change(t.toStdString());
            if (msg.empty()) {
                if (!said_.isEmpty()) Say(QString());
            } else {
                Say(QString::fromStdString(msg));
            }
        });
    }

    const FieldRule& Rule() const { return rule_; }

    State validate(QString& input, int& pos) const override {
        const FieldInput in = FieldEnter(rule_, input.toStdString());
        if (!in.accepted) {
            refusal_ = QString::fromStdString(in.message);
            return Invalid;
        }
        const QString t = QString::fromStdString(in.text);
        if (t != input) {
            pos = std::clamp(int(pos - (input.size() - t.size())), 0, int(t.size()));
            input = t;
        }
        return Acceptable;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* ev) override {
        if (watched == edit_) {
            if (ev->type() == QEvent::FocusIn) {
                visit_.Enter(edit_->text().toStdString());
            } else if (ev->type() == QEvent::FocusOut && check_ != FieldCheck::Chars) {
                const FieldVisit::Leaving l = visit_.Leave(edit_->text().toStdString());
                // Put back before the field's own leaving runs, so that what
                // the dialog takes on leaving is the kept value.
                if (l.restore) edit_->setText(QString::fromStdString(*l.restore));
                if (!l.message.empty() && check_ == FieldCheck::Value) Say(QString::fromStdString(l.message));
            } else if (ev->type() == QEvent::FocusOut) {
                visit_.Leave(edit_->text().toStdString());
            }
        }
        return QValidator::eventFilter(watched, ev);
    }

private:
    void Say(const QString& msg) {
        // The same message is said once, however often it is asked for.
        if (msg == said_) return;
        said_ = msg;
        if (Sink()) Sink()(edit_, msg);
        else ShowAtField(edit_, msg);
    }

    QLineEdit* edit_;
    FieldRule rule_;
    FieldCheck check_;
    FieldVisit visit_;
    mutable QString refusal_;
    QString said_;
};

} // namespace

void BindField(QLineEdit* e, const FieldRule& rule, FieldCheck check) {
    if (!e) return;
    if (auto* old = dynamic_cast<const FieldBinder*>(e->validator())) delete old;
    // A whole-number field whose binding judges values says nothing of its
    // own: the binding's message is the one. Otherwise the field's own word
    // on a refused text stays.
    if (auto* n = qobject_cast<TNumEdit*>(e)) n->SetQuiet(check == FieldCheck::Value);
    e->setValidator(new FieldBinder(e, rule, check));
}

const FieldRule* BoundField(const QLineEdit* e) {
    if (auto* b = e ? dynamic_cast<const FieldBinder*>(e->validator()) : nullptr) return &b->Rule();
    return nullptr;
}

int BindFields(QWidget* root, std::initializer_list<std::pair<const char*, FieldRule>> table, FieldCheck check) {
    int n = 0;
    for (QLineEdit* e : root->findChildren<QLineEdit*>()) {
        if (qobject_cast<QComboBox*>(e->parentWidget()) || qobject_cast<QAbstractSpinBox*>(e->parentWidget()))
            continue;
        const QByteArray name = e->objectName().toUtf8();
        const FieldRule* rule = nullptr;
        for (const auto& [n2, r] : table)
            if (std::strcmp(n2, name.constData()) == 0) rule = &r;
        BindField(e, rule ? *rule : qobject_cast<TNumEdit*>(e) ? kWholeField : kFreeTextField, check);
        ++n;
    }
    return n;
}

FieldMessageSink SetFieldMessageSink(FieldMessageSink sink) {
    FieldMessageSink old = std::move(Sink());
    Sink() = std::move(sink);
    return old;
}

} // namespace beb::gui
