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
    QCryptographicHash impronta(QCryptographicHash::Sha256);
    QNetworkAccessManager rete;
    QNetworkReply* r = rete.get(richiesta(indirizzo, limiteMs));
    bool scritturaFallita = false;
    QObject::connect(r, &QNetworkReply::readyRead, r, [&] {
        // An error page is not written anywhere.
        if (statoDi(r) != 200 || scritturaFallita) return;
        const QByteArray parte = r->readAll();
        impronta.addData(parte);
        if (file.write(parte) != parte.size()) {
            scritturaFallita = true;
            r->abort();
        }
        out.byte += parte.size();
    });
    if (avanzamento) QObject::connect(r, &QNetworkReply::downloadProgress, r, avanzamento);
    attendi(r, 0);
    out.stato = statoDi(r);
    if (out.stato == 200 && !scritturaFallita && r->error() == QNetworkReply::NoError) {
        const QByteArray resto = r->readAll();
        impronta.addData(resto);
        if (file.write(resto) != resto.size()) scritturaFallita = true;
        out.byte += resto.size();
    }
    const QVariant lunghezza = r->header(QNetworkRequest::ContentLengthHeader);
    if (scritturaFallita) {
        out.codice = EsitoScaricamento::ScritturaFallita;
        out.errore = file.errorString();
    } else if (out.stato == 0 || r->error() != QNetworkReply::NoError) {
        out.codice = out.stato == 0 ? EsitoScaricamento::NonRaggiunto : EsitoScaricamento::StatoErrato;
        out.errore = r->errorString();
    } else if (out.stato != 200) {
        out.codice = EsitoScaricamento::StatoErrato;
        out.errore = QStringLiteral("HTTP %1").arg(out.stato);
    } else if (lunghezza.isValid() && lunghezza.toLongLong() != out.byte) {
        out.codice = EsitoScaricamento::LunghezzaErrata;
        out.errore = QStringLiteral("%1 of %2 bytes").arg(out.byte).arg(lunghezza.toLongLong());
    } else if (sha256.size() != 32 || impronta.result() != sha256) {
        out.codice = EsitoScaricamento::ControlloErrato;
        out.errore = QStringLiteral("SHA-256 mismatch");
    } else if (!file.commit()) {
        out.codice = EsitoScaricamento::ScritturaFallita;
        out.errore = file.errorString();
    } else {
        out.codice = EsitoScaricamento::Riuscito;
    }
    if (!out.riuscito()) file.cancelWriting();
    delete r;
    return out;
}

}  // namespace stirpo::net
