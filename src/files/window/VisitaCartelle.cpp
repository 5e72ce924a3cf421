#include "files/window/VisitaCartelle.h"

#include "platform/presenter/Presenter.h"
#include "store/CartelleDati.h"
#include "store/Condivise.h"

#include <QDir>
#include <QFileInfo>
#include <exception>
#include <utility>

namespace stirpo {

namespace {

QString ConSeparatore(const QString& cartella) {
    return cartella.endsWith(QLatin1Char('/')) ? cartella : cartella + QLatin1Char('/');
}

// The folder's own files matching the pattern, as rows, in name order.
QVector<RigaFile> RigheDellaCartella(const QString& cartella, const QStringList& filtri) {
    QVector<RigaFile> righe;
    const QDir dir(cartella);
    const QFileInfoList voci =
        dir.entryInfoList(filtri, QDir::Files | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
    righe.reserve(voci.size());
    for (const QFileInfo& info : voci) {
        RigaFile riga;
        if (!LeggiRigaFile(info, &riga)) continue;
        riga.cartella = cartella;
        righe.push_back(std::move(riga));
    }
    return righe;
}

void Cammina(const QString& cartella, const QStringList& filtri, bool soloCartella, const FiltroCartelle& filtro,
             const RaccoltaRighe& raccolta) {
    const QString d = ConSeparatore(cartella);
    try {
        SpostaInTesti();
        SpostaInCestino();
        if (Interruzione == 1) return;
        if (soloCartella) {
            QVector<RigaFile> righe = RigheDellaCartella(d, filtri);
            presenter().yield();
            if (!righe.isEmpty()) raccolta(righe);
            return;
        }
        const QStringList sotto = QDir(d).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                                                    QDir::Name | QDir::IgnoreCase);
        for (const QString& nome : sotto) {
            if (Interruzione == 1) return;
            presenter().yield();
            Cammina(d + nome, filtri, soloCartella, filtro, raccolta);
        }
        if (Interruzione == 1) return;
        QVector<RigaFile> righe = RigheDellaCartella(d, filtri);
        presenter().yield();
        if (!righe.isEmpty() && CartellaAmmessa(d, filtro)) raccolta(righe);
    } catch (const std::exception&) {
        // A folder that vanished or cannot be read ends its own call only.
    }
}

}  // namespace

QString TestoDimensione(qint64 bytes) {
    if (bytes < 0) bytes = 0;
    return QStringLiteral("%1").arg(bytes, 10, 10, QLatin1Char('0'));
}

QString TestoDataFile(const QDateTime& momento) {
    if (!momento.isValid()) return {};
    const QDate giorno = momento.toUTC().date();
    return QStringLiteral("%1/%2/%3")
        .arg(giorno.year())
        .arg(giorno.month(), 2, 10, QLatin1Char('0'))
        .arg(giorno.day(), 2, 10, QLatin1Char('0'));
}

bool LeggiRigaFile(const QFileInfo& info, RigaFile* riga) {
    if (!info.exists() || !info.isFile() || info.isSymLink() || info.fileName().startsWith(QLatin1Char('.')))
        return false;
    riga->nome = info.fileName();
    riga->dimensione = info.size();
    riga->bytes = TestoDimensione(riga->dimensione);
    const QDateTime scritto = info.lastModified();
    const QDateTime nato = info.birthTime();
    riga->creazione = TestoDataFile(nato.isValid() ? nato : scritto);
    riga->modifica = TestoDataFile(scritto);
    riga->accesso = TestoDataFile(info.lastRead());
    return true;
}

FiltroCartelle FiltroDaScheda(int scheda) {
    switch (scheda) {
    case 1: return {QStringLiteral("Old"), false};
    case 2: return {QStringLiteral("Cestino"), false};
    case 3: return {QStringLiteral("Testi"), false};
    case 4: return {QStringLiteral("Cestino"), true};
    case 5: return {QStringLiteral("Rdb"), false};
    default: return {};
    }
}

bool CartellaAmmessa(const QString& cartella, const FiltroCartelle& filtro) {
    if (filtro.nome.isEmpty()) return true;
    const bool finisce = ConSeparatore(cartella).endsWith(filtro.nome + QLatin1Char('/'), Qt::CaseInsensitive);
    return filtro.escludi ? !finisce : finisce;
}

QStringList FiltriModello(const QString& modello) {
    if (modello.isEmpty()) return {};
    if (modello == QLatin1String("*.*")) return {QStringLiteral("*")};
    return {modello};
}

void DirWalk(const QString& Modello, const QString& Cartella, bool SoloCartella, const QString& NomeCartella,
             bool Escludi, const RaccoltaRighe& raccolta) {
    const QStringList filtri = FiltriModello(Modello);
    if (filtri.isEmpty() || Cartella.isEmpty()) return;
    Cammina(QDir::fromNativeSeparators(Cartella), filtri, SoloCartella, FiltroCartelle{NomeCartella, Escludi},
            raccolta);
}

}  // namespace stirpo
