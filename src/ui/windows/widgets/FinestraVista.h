#pragma once
// The base of the browsing windows inside the main window (nucleus, tag tree, report,
// chart preview): a row of its kind's table for its lifetime, FinestraInCostruzione set
// while it opens, and on close the row freed before the next window is activated.

#include "store/Condivise.h"
#include "store/Finestre.h"
#include "windows/Condivise.h"

#include <QMdiSubWindow>
#include <memory>

class QMdiArea;

namespace stirpo {

class FinestraVista : public QMdiSubWindow {
    Q_OBJECT
public:
    ~FinestraVista() override;

    quint8 TipoVista() const { return tipo_; }
    int Riga() const { return riga_ ? riga_->Riga() : -1; }
    // The window holds its row: opened and not closed yet. A window closed and waiting to
    // be deleted may still be sent an activation; its row may be another window's by then.
    bool Aperta() const { return riga_ && !chiusa_; }
    // A view activated while the main window was busy (one opened from a list's popup)
    // could not set the menus for itself then; the main window hands the activation back
    // when it comes back from busy, to that view or else to the area's active one.
    // lasciata: the area's view the user had left for the archive tree or a side panel
    // when the main window went busy. The window system activating it again as the main
    // window comes back is no choice of the user: it takes nothing back, so the tree keeps
    // the selection; a view opened during the busy time still does. True when a view took
    // the activation.
    static FinestraVista* AttivazioneRinviata();
    static bool RiprendiAttivazione(QMdiArea* area, const QMdiSubWindow* lasciata = nullptr);
    // Puts the window into the MDI area and shows it, arranges the windows unless the
    // arrangement is free, lays every view out again and ends the opening.
    void Apri(QMdiArea* area);

protected:
    // tipo: 1 nucleus, 2 tag tree, 3 report, 5 chart preview. The derived window then
    // takes its row with Registra in its constructor.
    explicit FinestraVista(quint8 tipo, QWidget* parent = nullptr);

    // Takes the first free row of the table (else a new one), fills it with the current
    // archive and the fields, and makes it the active row and kind.
    template <typename W, typename Campi>
    void Registra(TabellaFinestre<W, Campi>& tabella, W* finestra, const Campi& campi);
    // Takes a row that the opener filled before the window existed, and opens the window
    // again when it is reused after a close (a window kept for its row, not deleted).
    template <typename W, typename Campi>
    void Adotta(TabellaFinestre<W, Campi>& tabella, W* finestra, int riga);
    // A window kept after it closed (it clears WA_DeleteOnClose) opens again: it is being
    // built once more and takes a row again with Registra.
    void Riprendi();
    // The size a window takes when it first comes into its area and no arrangement sizes
    // it (free arrangement): two thirds of the area, never less than 480 x 360 pixels.
    virtual QSize DimensioneIniziale(const QMdiArea* area) const;
    // The activation skipped while the main window was busy is taken up later.
    void RinviaAttivazione();
    // The window system activates the main window again after every dialog, and that
    // activation reaches every view shown: only the area's active view (or a view outside
    // an area) takes it as its own, so a view behind does not make its archive current;
    // and only when the focus goes back into it, not to the archive tree or a side panel.
    bool AttivazionePropria(const QEvent* e) const;
    virtual void Riattiva() {}
    // The window's help, what F1 shows over it: F1 released over the window itself (or
    // over a widget of it that passes the key on) shows it.
    virtual void Guida() {}
    // F1 released over a widget the window watches (e a KeyRelease there): the window's
    // help shows; true then, the key taken.
    bool TastoGuida(const QEvent* e);

    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    // A table row whatever the table's type.
    class RigaTenuta {
    public:
        virtual ~RigaTenuta() = default;
        virtual int Riga() const = 0;
        virtual void RendiAttiva() = 0;
        virtual void Rilascia() = 0;
    };
    template <typename W, typename Campi>
    class RigaDi : public RigaTenuta {
    public:
        RigaDi(TabellaFinestre<W, Campi>& t, W* f, const QString& archivio, const Campi& c)
            : tabella_(t), riga_(t, f, archivio, c), numero_(riga_.Riga()) {}
        RigaDi(TabellaFinestre<W, Campi>& t, W* f, int riga) : tabella_(t), riga_(t, f, riga), numero_(riga) {}
        int Riga() const override { return numero_; }
        void RendiAttiva() override { tabella_.indice = numero_; }
        void Rilascia() override { riga_.Rilascia(); }

    private:
        TabellaFinestre<W, Campi>& tabella_;
        RigaRegistrata<W, Campi> riga_;
        int numero_;
    };

    void Chiudi();
    void FineCostruzione();

    quint8 tipo_;
    std::unique_ptr<RigaTenuta> riga_;
    bool inCostruzione_ = false;
    bool chiusa_ = false;
};

template <typename W, typename Campi>
void FinestraVista::Registra(TabellaFinestre<W, Campi>& tabella, W* finestra, const Campi& campi) {
    riga_ = std::make_unique<RigaDi<W, Campi>>(tabella, finestra, ArchivioCorrente, campi);
    riga_->RendiAttiva();
    setProperty("Tag", riga_->Riga());
    TipoFinestraAttiva = tipo_;
}

template <typename W, typename Campi>
void FinestraVista::Adotta(TabellaFinestre<W, Campi>& tabella, W* finestra, int riga) {
    riga_ = std::make_unique<RigaDi<W, Campi>>(tabella, finestra, riga);
    chiusa_ = false;
    inCostruzione_ = true;
    FinestraInCostruzione = tipo_;
    riga_->RendiAttiva();
    setProperty("Tag", riga);
    TipoFinestraAttiva = tipo_;
}

// A window that goes leaves no selection behind: the quick information and the status
// bar's caption are cleared, and a row chosen in a tag tree (tipo 2) is forgotten.
void LasciaSelezione(quint8 tipo);

}  // namespace stirpo
