#pragma once
// What the windows' constructors and caption passes share: a control made with its
// system name, the captions and tips of a run of controls from the language table, and
// the text of a cell of a flat tree list.

#include <QAbstractButton>
#include <QButtonGroup>
#include <QString>
#include <QWidget>
#include <array>
#include <initializer_list>
#include <utility>

class QAbstractScrollArea;
class QPushButton;
class QTreeWidget;

namespace stirpo {

// A new control (or layout, timer, group) of class W under padre, named as the system
// names it.
template <class W, class P>
W* Nuovo(P* padre, const QString& nome) {
    auto* w = new W(padre);
    w->setObjectName(nome);
    return w;
}

// The same with its caption (a label, button, tick box or group box).
template <class W, class P>
W* Nuovo(P* padre, const QString& nome, const QString& testo) {
    auto* w = new W(testo, padre);
    w->setObjectName(nome);
    return w;
}

// Entries nome_i of a control array of class W under padre, one for each index, put into
// matrice (a map by index).
template <class W, class Mappa>
void NuoviDellaMatrice(Mappa& matrice, QWidget* padre, const QString& nome, std::initializer_list<int> indici) {
    for (int i : indici) matrice.insert(i, Nuovo<W>(padre, QStringLiteral("%1_%2").arg(nome).arg(i)));
}

// Entries nome_i of a control array of buttons, i from da up to a (the array's end by
// default), in one exclusive group with their index as id: gruppo, or a new one under padre.
template <class W, size_t N>
void NuoviInGruppo(std::array<W*, N>& matrice, QWidget* padre, const QString& nome, QButtonGroup* gruppo = nullptr,
                   size_t da = 0, size_t a = N) {
    if (!gruppo) gruppo = new QButtonGroup(padre);
    for (size_t i = da; i < a; ++i) {
        matrice[i] = Nuovo<W>(padre, QStringLiteral("%1_%2").arg(nome).arg(i));
        gruppo->addButton(matrice[i], int(i));
    }
}

// A push button that Enter does not press: the dialog's commands choose their default.
QPushButton* NuovoPulsante(QWidget* padre, const QString& nome, const QString& testo = {});

// Connects each button's click to its handler of the window (Command1 to Command1_Click).
template <class F>
void CollegaClic(F* finestra, std::initializer_list<std::pair<QAbstractButton*, void (F::*)()>> voci) {
    for (const auto& [pulsante, gestore] : voci)
        QObject::connect(pulsante, &QAbstractButton::clicked, finestra, [finestra, g = gestore] { (finestra->*g)(); });
}

// A control and the number of its text in the language table.
struct TestoControllo {
    QWidget* controllo;
    int testo;
};

// Captions each control with its text: a label's or button's text, a group box's title.
void ImpostaDidascalie(std::initializer_list<TestoControllo> voci);
// Gives each control its text as its tip.
void ImpostaSuggerimenti(std::initializer_list<TestoControllo> voci);

// A flat list of colonne columns named nome under padre: no tree lines, rows of one
// height, the whole row in focus.
QTreeWidget* NuovaListaPiatta(QWidget* padre, const QString& nome, int colonne);

// Sends the events of a list or tree and of its viewport to filtro's eventFilter.
void FiltraEventi(QAbstractScrollArea* vista, QObject* filtro);

// A control's caption as a message names it: without the "&" that marks its shortcut key
// ("&&", an "&" shown, stays one).
QString DidascaliaNelTesto(const QString& didascalia);

// The text of cell (riga, colonna) of a flat tree list; "" past its rows.
QString TestoCella(const QTreeWidget* lista, int riga, int colonna);

}  // namespace stirpo
