#pragma once
// The length limit of a text box that never cuts what the box holds. Qt's own maximum
// length cuts a paste or a value set by code silently; here keys that would pass the
// limit are refused quietly, and a paste, a drop or a value set by code that passes it
// stays whole in the box and gives message 201 once, until the text fits again. A box
// over its limit is not saved: the editors ask TestoOltreLimite before they write.

#include <QObject>

class QLineEdit;
class QWidget;

namespace stirpo {

class LimiteTesto : public QObject {
    Q_OBJECT
public:
    // Gives the box the limit (0: none), replacing one it had.
    static void Applica(QLineEdit* box, int limite);
    // The box's limit, 0 when it has none.
    static int Di(const QLineEdit* box);

    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    LimiteTesto(QLineEdit* box, int limite);
    void Cambiato();

    QLineEdit* box_;
    int limite_;
    bool oltre_ = false;
};

// The first text box of the window holding more than its limit; nullptr when all fit.
QLineEdit* TestoOltreLimite(const QWidget* finestra);
// Message 201 for such a box, which takes the focus.
void SegnalaTestoOltreLimite(QLineEdit* box);

}  // namespace stirpo
