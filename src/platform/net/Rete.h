#pragma once
// The program's only network traffic: reading a short text page and downloading a file
// over HTTPS. Each call waits for its answer in a local event loop, so windows keep
// painting, and gives up after its time limit. Nothing fetched is ever run: a download
// is kept only when its status, its length and its SHA-256 all check out.

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>

namespace stirpo::net {

// True for an https address with a host. Plain http is taken only for a loopback host
// while ConsentiHttpLocale is on (the tests' own server).
bool IndirizzoAmmesso(const QUrl& indirizzo);
void ConsentiHttpLocale(bool consenti);

struct Risposta {
    bool raggiunto = false;   // the server answered (any status)
    int stato = 0;            // the HTTP status
    QByteArray corpo;
    QString errore;           // what went wrong when not reached
};

// GET of a page; at most massimoByte of body are kept (a longer body is an error).
Risposta Leggi(const QUrl& indirizzo, int limiteMs, qint64 massimoByte = 64 * 1024);

struct EsitoScaricamento {
    enum Codice { Riuscito, NonRaggiunto, StatoErrato, LunghezzaErrata, ControlloErrato, ScritturaFallita };
    Codice codice = NonRaggiunto;
    int stato = 0;
    qint64 byte = 0;
    QString errore;
    bool riuscito() const { return codice == Riuscito; }
};

// Downloads a file into destinazione through a save file: only a complete answer of
// status 200 whose length matches its Content-Length (when given) and whose SHA-256
// equals sha256 (raw bytes) replaces the file; anything else leaves no file and no
// partial copy. limiteMs is the longest wait without data. avanzamento gets the bytes
// received and the total (0 when unknown).
EsitoScaricamento Scarica(const QUrl& indirizzo, const QString& destinazione, const QByteArray& sha256, int limiteMs,
                          const std::function<void(qint64 ricevuti, qint64 totale)>& avanzamento = {});

}  // namespace stirpo::net
