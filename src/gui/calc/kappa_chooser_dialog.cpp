#include "gui/calc/kappa_chooser_dialog.h"

#include "gui/app/mainwindow.h"
#include "gui/app/qthost.h"
#include "gui/controls/qstr.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTableWidget>

namespace beb::gui {

namespace {

QTableWidget* grid(QWidget* form, const char* name, const std::array<int, 4>& widths, const QRect& geo) {
    auto* g = new QTableWidget(0, 4, form);
    g->setObjectName(QString::fromLatin1(name));
    g->setGeometry(geo);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setVisible(false);
    g->verticalHeader()->setDefaultSectionSize(18);
    g->horizontalHeader()->setHighlightSections(false);
    // The column widths were made for the forms' small sans-serif face.
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(11);
    g->setFont(f);
    g->horizontalHeader()->setFont(f);
    g->setTextElideMode(Qt::ElideNone);
    for (int i = 0; i < 4; ++i) g->setColumnWidth(i, widths[std::size_t(i)]);
    return g;
}

void setRow(QTableWidget* g, int row, const KappaChooser::Zeile& z) {
    for (int col = 0; col < 4; ++col) g->setItem(row, col, new QTableWidgetItem(qs(z[std::size_t(col)])));
}

} // namespace

TKappaDialog::TKappaDialog(QWidget* parent, KappaDatei datei, MessageService* messages)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      chooser_(datei) {
    setWindowTitle(QStringLiteral("Kappa wählen"));
    setFixedSize(718, 606);
    setModal(true);
    c_.build(this, 702);

    strGitter_ = grid(this, "KappaStrGitter", KappaChooser::StreckenBreiten(), QRect(8, 200, 702, 398));
    QStringList kopf;
    for (const std::string& t : KappaChooser::StreckenKopf()) kopf << qs(t);
    strGitter_->setHorizontalHeaderLabels(kopf);

    // The soil grid has no title row of its own: its row 0 is an ordinary row.
    erdGitter_ = grid(this, "KappaErdreichGitter", KappaChooser::ErdreichBreiten(), QRect(8, 108, 702, 490));
    erdGitter_->horizontalHeader()->setVisible(false);
    const auto erde = KappaChooser::ErdreichZeilen();
    erdGitter_->setRowCount(int(erde.size()));
    for (std::size_t i = 0; i < erde.size(); ++i) setRow(erdGitter_, int(i), erde[i]);

    c_.connectTo(this, chooser_, [this] { refresh(); });
    // A row is chosen by the mouse or by the keys that move the current row.
    connect(strGitter_, &QTableWidget::currentCellChanged, this, [this](int row) {
        chooser_.StreckeWaehlen(row);
        refresh();
    });
    connect(strGitter_, &QTableWidget::cellClicked, this, [this](int row) {
        chooser_.StreckeWaehlen(row);
        refresh();
    });
    connect(erdGitter_, &QTableWidget::currentCellChanged, this, [this](int row) {
        chooser_.ErdreichWaehlen(row);
        refresh();
    });
    connect(erdGitter_, &QTableWidget::cellClicked, this, [this](int row) {
        chooser_.ErdreichWaehlen(row);
        refresh();
    });

    refresh();
    reportKappaFileError(chooser_.Datei(), messages, parent);
}

void TKappaDialog::fillLines() {
    const auto& rows = chooser_.view().strecken;
    if (rows == shownLines_) return; // keeps the current row while the list stays
    shownLines_ = rows;
    strGitter_->clearContents();
    strGitter_->setRowCount(int(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) setRow(strGitter_, int(i), rows[i]);
}

void TKappaDialog::refresh() {
    const KappaChooser::View& v = chooser_.view();
    const QSignalBlocker b1(strGitter_), b2(erdGitter_);
    c_.show(v);
    strGitter_->setVisible(v.streckenSichtbar);
    c_.GBStrecken->setVisible(v.streckenSichtbar);
    erdGitter_->setVisible(v.erdreichSichtbar);
    c_.GBEingabe->setVisible(v.eingabeSichtbar);
    fillLines();
    ChooserControls::setText(c_.LabelAnzahl, v.anzahl);
    ChooserControls::setText(c_.LabelStreckeWahl, v.streckeWahl);
    ChooserControls::setText(c_.LabelKappaWahl, v.kappaWahl);
    if (c_.ButtonKappa->text() != qs(v.knopf)) c_.ButtonKappa->setText(qs(v.knopf));
}

void TKappaDialog::Oeffnen(double Kappavergabe, bool K16) {
    chooser_.Oeffnen(Kappavergabe, K16);
    refresh();
    if (const QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

void TKappaDialog::Edit(double& Kappavergabe, bool K16) {
    Oeffnen(Kappavergabe, K16);
    exec();
    Kappavergabe = chooser_.Ergebnis();
}

void TKappaDialog::reject() { accept(); }

QWidget* createKappaDialog(QWidget* owner) {
    auto* main = qobject_cast<THauptForm*>(owner);
    const QtHost qtHost;
    const HostServices& host = main ? main->host() : static_cast<const HostServices&>(qtHost);
    auto* dlg = new TKappaDialog(owner, readKappaFileAtStartup(host), main ? &main->messages() : nullptr);
    if (main) {
        QPointer<TKappaDialog> p(dlg);
        main->kappaChooser = [p](double& kappa) {
            if (p) p->Edit(kappa, true);
        };
    }
    return dlg;
}

} // namespace beb::gui
