#include "support/GedcomProva.h"

#include "gedcom/Codifiche.h"
#include "gedcom/Condivise.h"
#include "gedcom/GedcomFinestre.h"
#include "gedcom/GedcomImporta.h"
#include "store/Condivise.h"
#include "support/FileProva.h"

#include <QRegularExpression>

namespace stirpo::test {

void GedcomFixture::SetUp() {
    StoreFixture::SetUp();
    Interruzione = 0;
    // The code page of ANSI files, whatever the locale of the machine the tests run on.
    CodicePaginaAnsi = 1252;
    archivio = apriArchivioNuovo();
}

void GedcomFixture::TearDown() {
    Interruzione = 0;
    StoreFixture::TearDown();
}

QString GedcomFixture::scriviGed(const QString& nome, const QStringList& righe) {
    const QString path = env.path(nome);
    ScriviFile(path, righe.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    return path;
}

void GedcomFixture::importa(const QString& file, int risposta, const QString& fase) {
    ui->messageAnswers.push_back(risposta);
    QString f = file;
    GedImporta(12, f, archivio, false, fase);
}

QByteArray GedcomFixture::byteArchivio() {
    DbArchivio->Close();
    const QByteArray b = LeggiFile(archivio);
    DbArchivio = WsArchivio.OpenDatabase(archivio, true, false, PasswordArchivio());
    return b;
}

QVector<CasoSicurezza> CasiSicurezza() {
    return {
        {QStringLiteral("date-long-phrase.ged"), 0},
        {QStringLiteral("date-trailing-blank.ged"), 0},
        {QStringLiteral("name-over-255.ged"), 0},
        {QStringLiteral("sex-by-conc.ged"), 0},
        {QStringLiteral("two-chan.ged"), 1},  // the older change stamp's date
        {QStringLiteral("transfer-dates.ged"), 0},
        {QStringLiteral("utf8-without-char.ged"), 0},
        {QStringLiteral("fam-side-only.ged"), 0},
        {QStringLiteral("emoji-rtl.ged"), 0},
        {QStringLiteral("chan-same-day.ged"), 1},  // the earlier change stamp's time (its date is the kept one's)
        {QStringLiteral("pointer-tags.ged"), 0},
        {QStringLiteral("dangling-pointers.ged"), 0},
        {QStringLiteral("dangling-with-lines.ged"), 3},  // the PEDI, _MREL and _FREL under the missing records' pointers
        {QStringLiteral("empty-family-named.ged"), 0},
        {QStringLiteral("empty-person-named.ged"), 0},
        {QStringLiteral("link-given-twice.ged"), 0},
    };
}

QList<QByteArray> RigheFile(const QString& file) {
    QByteArray b = LeggiFile(file);
    if (b.startsWith("\xEF\xBB\xBF")) b.remove(0, 3);
    b.replace("\r\n", "\n");
    b.replace('\r', '\n');
    return b.split('\n');
}

int ContaRecordGedcom(const QString& file, const QString& tag) {
    const QRegularExpression re(QStringLiteral("^\\s*0\\s+@[^@]+@\\s+%1\\s*$").arg(tag),
                                QRegularExpression::CaseInsensitiveOption);
    int n = 0;
    for (const QByteArray& r : RigheFile(file))
        if (re.match(QString::fromLatin1(r)).hasMatch()) ++n;
    return n;
}

QStringList ValoriDataGedcom(const QString& file, bool utf8) {
    static const QRegularExpression re(QStringLiteral("^\\s*\\d+\\s+(?:@[^@]*@\\s+)?DATE(?: (.*))?$"),
                                       QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression record(QStringLiteral("^\\s*0\\s+(?:@[^@]*@\\s+)?(\\S+)"));
    QStringList out;
    bool testa = false;
    for (const QByteArray& r : RigheFile(file)) {
        const QString riga = utf8 ? Utf8InUnicode(r) : QString::fromLatin1(r);
        const QRegularExpressionMatch zero = record.match(riga);
        if (zero.hasMatch()) testa = zero.captured(1).compare(QLatin1String("HEAD"), Qt::CaseInsensitive) == 0;
        if (testa) continue;
        const QRegularExpressionMatch m = re.match(riga);
        if (m.hasMatch()) {
            QString v = m.captured(1);
            while (v.endsWith(u' ')) v.chop(1);
            out << v;
        }
    }
    return out;
}

}  // namespace stirpo::test
