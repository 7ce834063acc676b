#pragma once
#include <QComboBox>
#include <QLineEdit>

namespace beb::gui {

// Makes box show a text of its own beside its entries, one that cannot be
// typed. Qt chooses the entry an editable box's text names when the box
// loses the focus or Return is pressed; with a text of the box's own that
// would act as if the user had chosen an entry while only leaving the box.
inline void ShowOwnText(QComboBox* box) {
    if (box->isEditable() && box->lineEdit()->isReadOnly()) return;
    box->setEditable(true);
    box->lineEdit()->setReadOnly(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    QObject::disconnect(box->lineEdit(), &QLineEdit::editingFinished, box, nullptr);
    QObject::disconnect(box->lineEdit(), &QLineEdit::returnPressed, box, nullptr);
}

} // namespace beb::gui
