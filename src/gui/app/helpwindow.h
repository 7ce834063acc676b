#pragma once
#include "core/app/startup.h"

#include <QDialog>

#include <vector>

class QLineEdit;
class QTextBrowser;

namespace beb::gui {

// The help context F1 opens on a control: its own, else that of the nearest
// part holding it (its group, its page, its dialog), from the table of
// core/app/help_contexts (or a context the control carries itself); 0 for
// none.
int helpContextOf(const QWidget* control);

// The help index: every topic of the help file with its text, to scroll
// through or search. It stays open beside the plans (not modal).
class THilfeFenster : public QDialog {
    Q_OBJECT
public:
    explicit THilfeFenster(QWidget* parent = nullptr);

    // Shows these topics in place of what was shown.
    void Zeige(const std::vector<HelpTopic>& topics);

    QTextBrowser* Text() const { return text_; }
    QLineEdit* Suche() const { return suche_; }

private:
    // The next place of the search text, from the start again past the end.
    void Weitersuchen(bool vonVorn);

    QTextBrowser* text_;
    QLineEdit* suche_;
};

} // namespace beb::gui
