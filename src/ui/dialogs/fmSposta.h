#pragma once
// The reorder dialog: the sibling tag rows under one parent of a record, a person's
// spouse or birth families, or the children of a family, listed in their stored order;
// the user moves rows up and down and "Salva" stores the new order (src/dialogs/Riordino).
// Opened by the Albero menu's "Muovi" on the current selection; always modal.

#include "dialogs/Riordino.h"
#include "ui/windows/widgets/EsitoChiusura.h"

#include <QDialog>
#include <QVector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace stirpo {

class fmSposta : public QDialog, public EsitoChiusura {
    Q_OBJECT
public:
    explicit fmSposta(QWidget* parent = nullptr);

    QPlainTextEdit* Text1 = nullptr;       // the explanation, then a row's description
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;              // the record whose rows are re-keyed
    QTreeWidget* ListView1 = nullptr;      // Etichetta, Contenuto, Id
    QVector<QPushButton*> Command1;        // 0 up, 1 down
    QVector<QPushButton*> Command2;        // 0 Salva, 1 Chiudi

    quint8 ModoSposta = 0;
    qint64 UltimaChiaveSpostata = 0;

    void Form_Load();
    void Command1_Click(int Index);
    void Command2_Click(int Index);
    void ListView1_DblClick();

    // The rows as the list shows them now, with the mode and record of the load.
    ElencoRiordino Elenco() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    void done(int r) override;

private:
    void costruisci();
    void scambia(int a, int b);
    ElencoRiordino caricato_;
    bool chiusoDaComando_ = false;
};

// Shows the reorder dialog modally on the current selection: the Albero menu's item 90.
// Returns its outcome (cancelled unless the order was saved), handed on as any window's
// (RiportaEsito).
EsitoFinestra MostraSposta();

}  // namespace stirpo
