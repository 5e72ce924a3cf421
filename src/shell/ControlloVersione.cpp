#include "shell/ControlloVersione.h"

#include "platform/net/Rete.h"
#include "platform/presenter/Presenter.h"
#include "platform/registry/Registro.h"
#include "shell/Impostazioni.h"
#include "store/Domanda.h"
#include "store/Messaggi.h"
#include "store/Testi.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QGuiApplication>
#include <QStandardPaths>
#include <cmath>

namespace stirpo {

namespace {

const QString kInstallatore = QStringLiteral("radiinst.exe");

// The first line read as a number the way the revision always was: a decimal value is
// rounded half to even, anything else is not a number.
bool leggiRevisione(const QString& riga, double* valore) {
    const QString t = riga.trimmed();
    if (t.isEmpty()) return false;
    return LeggiNumero(t, valore);
}

void attesa(bool si) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    if (si) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else QGuiApplication::restoreOverrideCursor();
}

}  // namespace

int RevisioneProgramma() { return STIRPO_VERSION_REVISION; }

PaginaVersione LeggiPaginaVersione(const QByteArray& corpo) {
    PaginaVersione p;
    const QStringList righe = QString::fromUtf8(corpo).split(QLatin1Char('\n'));
    double n = 0;
    if (!leggiRevisione(righe.value(0), &n)) return p;
    p.numero = true;
    n = std::nearbyint(n);
    if (n < -32768 || n > 32767) return p;
    p.inIntervallo = true;
    p.revisione = int(n);
    const QByteArray esadecimale = righe.value(1).trimmed().toLatin1();
    static const QRegularExpression forma(QStringLiteral("^[0-9A-Fa-f]{64}$"));
    if (forma.match(QString::fromLatin1(esadecimale)).hasMatch()) p.sha256 = QByteArray::fromHex(esadecimale);
    return p;
}

QUrl IndirizzoInstallatore(const QUrl& pagina) { return pagina.resolved(QUrl(QLatin1Char('/') + kInstallatore)); }

QString FileInstallatore() {
    QString cartella = CartellaScaricamenti;
    if (cartella.isEmpty()) cartella = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (cartella.isEmpty()) cartella = QDir::homePath();
    return QDir(cartella).filePath(kInstallatore);
}

void ControllaVersione() {
    const QString pagina = registry::GetSetting(AppImpostazioni, SezioneGenerale, QStringLiteral("versione")).trimmed();
    if (pagina.isEmpty()) return;
    const QUrl indirizzo(pagina);
    // No server, a refused address or an error page: start-up goes on without a word.
    const net::Risposta r = net::Leggi(indirizzo, LimitePaginaMs);
    if (!r.raggiunto || r.stato != 200) return;
    const PaginaVersione v = LeggiPaginaVersione(r.corpo);
    if (!v.numero) {
        Chiedi({.testo = 808, .icona = 2});
        return;
    }
    if (!v.inIntervallo || v.revisione <= RevisioneProgramma()) return;
    if (Chiedi({.testo = 800, .icona = 3, .pulsanti = {6, 7}}) != 6) return;
    // From here on the user waits for an answer: every failure is told.
    if (v.sha256.isEmpty()) {
        Avviso(10472, 2);
        return;
    }
    const QString file = FileInstallatore();
    QDir().mkpath(QFileInfo(file).absolutePath());
    attesa(true);
    const QString didascalia = VocStr(10476);
    const net::EsitoScaricamento e =
        net::Scarica(IndirizzoInstallatore(indirizzo), file, v.sha256, LimiteScaricamentoMs,
                     [&didascalia](qint64 ricevuti, qint64 totale) { presenter().progress(didascalia, ricevuti, totale); });
    presenter().progressEnd();
    attesa(false);
    if (e.riuscito()) {
        Avviso(10475, 1, QDir::toNativeSeparators(file));
    } else if (e.codice == net::EsitoScaricamento::ControlloErrato) {
        Avviso(10474, 2);
    } else {
        Avviso(10473, 2, e.errore);
    }
}

}  // namespace stirpo
