#include "platform/net/Rete.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>

namespace stirpo::net {

namespace {

bool httpLocale = false;

bool loopback(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    const QHostAddress a(host);
    return !a.isNull() && a.isLoopback();
}

QNetworkRequest richiesta(const QUrl& indirizzo, int limiteMs) {
    QNetworkRequest r(indirizzo);
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    r.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    r.setTransferTimeout(limiteMs);
    return r;
}

// Runs the event loop until the reply ends or, when limiteMs > 0, the time is up.
void attendi(QNetworkReply* risposta, int limiteMs) {
    if (risposta->isFinished()) return;
    QEventLoop ciclo;
    QObject::connect(risposta, &QNetworkReply::finished, &ciclo, &QEventLoop::quit);
    QTimer limite;
    if (limiteMs > 0) {
        limite.setSingleShot(true);
        QObject::connect(&limite, &QTimer::timeout, risposta, &QNetworkReply::abort);
        limite.start(limiteMs);
    }
    ciclo.exec(QEventLoop::ExcludeUserInputEvents);
}

int statoDi(QNetworkReply* r) { return r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }

}  // namespace

void ConsentiHttpLocale(bool consenti) { httpLocale = consenti; }

bool IndirizzoAmmesso(const QUrl& indirizzo) {
    if (!indirizzo.isValid() || indirizzo.host().isEmpty()) return false;
    const QString schema = indirizzo.scheme().toLower();
    if (schema == QLatin1String("https")) return true;
    return httpLocale && schema == QLatin1String("http") && loopback(indirizzo.host());
}

Risposta Leggi(const QUrl& indirizzo, int limiteMs, qint64 massimoByte) {
    Risposta out;
    if (!IndirizzoAmmesso(indirizzo)) {
        out.errore = QStringLiteral("address not allowed: ") + indirizzo.toString();
        return out;
    }
    QNetworkAccessManager rete;
    QNetworkReply* r = rete.get(richiesta(indirizzo, limiteMs));
    bool troppo = false;
    QObject::connect(r, &QNetworkReply::downloadProgress, r, [&](qint64 ricevuti, qint64) {
        if (ricevuti > massimoByte && !troppo) {
            troppo = true;
            r->abort();
        }
    });
    attendi(r, limiteMs);
    out.stato = statoDi(r);
    if (troppo) {
        out.errore = QStringLiteral("answer too long");
    } else if (out.stato == 0) {
        out.errore = r->errorString();
    } else {
        out.raggiunto = true;
        out.corpo = r->readAll();
    }
    delete r;
    return out;
}

namespace {

// The body of a download as it arrives: written to the file and hashed.
struct Ricezione {
    QSaveFile& file;
    QCryptographicHash impronta{QCryptographicHash::Sha256};
    qint64 byte = 0;
    bool fallita = false;   // the file did not take a part

    // False when the file did not take all of it.
    bool scrivi(const QByteArray& parte) {
        impronta.addData(parte);
        const bool scritta = file.write(parte) == parte.size();
        byte += parte.size();
        return scritta;
    }
};

// The download's outcome, first failure first: the file, the connection, the HTTP
// status, the announced length, the checksum; the file is kept only when all is right.
void giudica(EsitoScaricamento& out, QNetworkReply* r, Ricezione& ricevuto, const QByteArray& sha256) {
    const QVariant lunghezza = r->header(QNetworkRequest::ContentLengthHeader);
    if (ricevuto.fallita) {
        out.codice = EsitoScaricamento::ScritturaFallita;
        out.errore = ricevuto.file.errorString();
    } else if (out.stato == 0 || r->error() != QNetworkReply::NoError) {
        out.codice = out.stato == 0 ? EsitoScaricamento::NonRaggiunto : EsitoScaricamento::StatoErrato;
        out.errore = r->errorString();
    } else if (out.stato != 200) {
        out.codice = EsitoScaricamento::StatoErrato;
        out.errore = QStringLiteral("HTTP %1").arg(out.stato);
    } else if (lunghezza.isValid() && lunghezza.toLongLong() != out.byte) {
        out.codice = EsitoScaricamento::LunghezzaErrata;
        out.errore = QStringLiteral("%1 of %2 bytes").arg(out.byte).arg(lunghezza.toLongLong());
    } else if (sha256.size() != 32 || ricevuto.impronta.result() != sha256) {
        out.codice = EsitoScaricamento::ControlloErrato;
        out.errore = QStringLiteral("SHA-256 mismatch");
    } else if (!ricevuto.file.commit()) {
        out.codice = EsitoScaricamento::ScritturaFallita;
        out.errore = ricevuto.file.errorString();
    } else {
        out.codice = EsitoScaricamento::Riuscito;
    }
}

}  // namespace

EsitoScaricamento Scarica(const QUrl& indirizzo, const QString& destinazione, const QByteArray& sha256, int limiteMs,
                          const std::function<void(qint64, qint64)>& avanzamento) {
    EsitoScaricamento out;
    if (!IndirizzoAmmesso(indirizzo)) {
        out.errore = QStringLiteral("address not allowed: ") + indirizzo.toString();
        return out;
    }
    QSaveFile file(destinazione);
    if (!file.open(QIODevice::WriteOnly)) {
        out.codice = EsitoScaricamento::ScritturaFallita;
        out.errore = file.errorString();
        return out;
    }
    Ricezione ricevuto{file};
    QNetworkAccessManager rete;
    QNetworkReply* r = rete.get(richiesta(indirizzo, limiteMs));
    QObject::connect(r, &QNetworkReply::readyRead, r, [&] {
        // An error page is not written anywhere.
        if (statoDi(r) != 200 || ricevuto.fallita) return;
        if (!ricevuto.scrivi(r->readAll())) {
            ricevuto.fallita = true;
            r->abort();
        }
    });
    if (avanzamento) QObject::connect(r, &QNetworkReply::downloadProgress, r, avanzamento);
    attendi(r, 0);
    out.stato = statoDi(r);
    if (out.stato == 200 && !ricevuto.fallita && r->error() == QNetworkReply::NoError && !ricevuto.scrivi(r->readAll()))
        ricevuto.fallita = true;
    out.byte = ricevuto.byte;
    giudica(out, r, ricevuto, sha256);
    if (!out.riuscito()) file.cancelWriting();
    delete r;
    return out;
}

}  // namespace stirpo::net
