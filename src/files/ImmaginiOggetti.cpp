#include "files/ImmaginiOggetti.h"

#include "store/OperazioniFile.h"
#include "store/Transazioni.h"

namespace stirpo {

bool EstensioneImmagine(const QString& percorso) {
    static const char* const estensioni[] = {"bmp", "ico", "wmf", "jpg",  "gif", "emf", "cur", "ani",
                                             "jpeg", "mp3", "png", "apng", "tga", "tif", "tiff"};
    const QString e = EstensioneDopoPunto(percorso);
    if (e.isEmpty()) return false;
    for (const char* x : estensioni)
        if (e.compare(QLatin1String(x), Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool ImmagineVisualizzabile(QString& IdOggetto, const QString& Chiave, const QString& IdRecord) {
    jet::Database& db = ArchivioAperto();
    jet::Recordset rs;
    if (!IdOggetto.endsWith(QLatin1Char(')'))) {
        rs = db.OpenRecordset(QStringLiteral("SELECT TagNota FROM Dati WHERE TagIndiId = ? AND TagTipo = 'FILE'"),
                              {IdOggetto});
    } else {
        IdOggetto = IdOggetto.mid(1, IdOggetto.size() - 2);
        QString chiave = Chiave;
        if (!chiave.isEmpty() && !chiave.at(0).isDigit()) chiave = chiave.mid(1);
        bool ok = false;
        const qint64 k = chiave.toLongLong(&ok);
        if (!ok || k <= 0) return false;
        rs = db.OpenRecordset(
            QStringLiteral("SELECT TagNota FROM Dati WHERE TagIndiId = ? AND TagTipo = 'FILE' AND TagProp = ?"),
            {IdRecord, QString::number(k)});
    }
    if (rs.Eof()) return false;
    return EstensioneImmagine(rs.Fields(0).toString());
}

}  // namespace stirpo
