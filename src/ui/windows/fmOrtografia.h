#pragma once
// The spelling check of a text box: each word the dictionary of the interface language
// does not know is shown with suggestions, to replace or to ignore.

#include <QDialog>
#include <QVector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace stirpo {

namespace desktop {
class Ortografia;
}

class fmOrtografia : public QDialog {
    Q_OBJECT
public:
    fmOrtografia(desktop::Ortografia& dizionario, const QString& testo, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;          // the unknown word
    QLineEdit* Text1 = nullptr;        // its replacement
    QListWidget* List1 = nullptr;      // suggestions
    QVector<QPushButton*> Command1;    // 0 replace, 1 ignore, 2 ignore all, 3 close

    // The text with the replacements made so far, and the replacements in the order made
    // (position, length replaced, new text) for a box that keeps its formatting.
    struct Sostituzione {
        qsizetype posizione;
        qsizetype lunghezza;
        QString testo;
    };
    QString Testo() const { return testo_; }
    const QVector<Sostituzione>& Sostituzioni() const { return sostituzioni_; }
    // False when the text holds no unknown word (the dialog need not be shown).
    bool ParolaInEsame() const { return inizio_ >= 0; }

    void Command1_Click(int Index);

protected:
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    void Prossima(qsizetype da);
    desktop::Ortografia& dizionario_;
    QString testo_;
    QVector<Sostituzione> sostituzioni_;
    qsizetype inizio_ = -1;
    qsizetype lunghezza_ = 0;
};

// Checks the spelling of a text box (QLineEdit, QTextEdit or QPlainTextEdit) and puts
// the corrected text back; message 708 when no dictionary of the language is installed.
void SpellChecker(QWidget* casella);

}  // namespace stirpo
