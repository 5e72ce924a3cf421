#include "shell/Posta.h"

#include "shell/Impostazioni.h"
#include "shell/ServiziSistema.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Errori.h"
#include "store/Messaggi.h"

#include <QLocale>
#include <QSaveFile>
#include <QSet>

namespace stirpo {

namespace {

// The seven generic suffixes and the two-letter codes of the address check. The list
// is older than today's country codes (it keeps UK, YU, ZR... and lacks ME, RS...) and
// is used as it stands.
const QSet<QString>& suffissi() {
    static const QSet<QString> s = [] {
        QSet<QString> out{QStringLiteral("COM"), QStringLiteral("ORG"), QStringLiteral("NET"), QStringLiteral("EDU"),
                          QStringLiteral("GOV"), QStringLiteral("MIL"), QStringLiteral("INT")};
        const QString paesi = QStringLiteral(
            "AC AD AE AF AG AI AL AM AN AO AQ AR AS AT AU AW AZ BA BB BD BE BF BG BH BI BJ BM BN BO BR BS BT BV BW BY "
            "BZ CA CC CD CF CG CH CI CK CL CM CN CO CR CU CV CX CY CZ DE DJ DK DM DO DZ EC EE EG EH ER ES ET FI FJ FK "
            "FM FO FR GA GB GD GE GF GG GH GI GL GM GN GP GQ GR GS GT GU GW GY HK HM HN HR HT HU ID IE IL IM IN IO IQ "
            "IR IS IT JE JM JO JP KE KG KH KI KM KN KP KR KW KY KZ LA LB LC LI LK LR LS LT LU LV LY MA MC MD MG MH MK "
            "ML MM MN MO MP MQ MR MS MT MU MV MW MX MY MZ NA NC NE NF NG NI NL NO NP NR NU NZ OM PA PE PF PG PH PK PL "
            "PM PN PR PT PW PY QA RE RO RU RW SA SB SC SD SE SG SH SI SJ SK SL SM SN SO SR ST SV SY SZ TC TD TF TG TH "
            "TJ TK TM TN TO TP TR TT TV TW TZ UA UG UK UM US UY UZ VA VC VE VG VI VN VU WF WS YE YT YU ZA ZM ZR ZW");
        for (const QString& p : paesi.split(QLatin1Char(' '))) out.insert(p);
        return out;
    }();
    return s;
}


}  // namespace

bool SuffissoValido(const QString& suffisso) { return suffissi().contains(suffisso.toUpper()); }

bool DominioValido(const QString& dominio) {
    if (!dominio.contains(QLatin1Char('.'))) return false;
    const QStringList parti = dominio.split(QLatin1Char('.'));
    if (parti.size() == 4) {
        double v[4];
        bool tutti = true;
        for (int i = 0; i < 4; ++i) tutti = tutti && LeggiNumero(parti[i], &v[i]);
        if (tutti) {
            // Only upper bounds are tested, and the first part stops at 239.
            if (v[0] > 239) return false;
            for (int i = 1; i < 4; ++i)
                if (v[i] > 255) return false;
            return true;
        }
    }
    return SuffissoValido(parti.last());
}

bool IndirizzoValido(const QString& indirizzo) {
    if (indirizzo.trimmed().isEmpty()) return false;
    static const QString vietati = QStringLiteral("!#$%^&*()=+{}[]|\\;:'/?>,< ");
    for (QChar c : indirizzo)
        if (vietati.contains(c)) return false;
    const qsizetype at = indirizzo.indexOf(QLatin1Char('@'));
    if (at <= 0) return false;
    const QString dominio = indirizzo.mid(at + 1);
    if (dominio.contains(QLatin1Char('@'))) return false;
    return DominioValido(dominio.toUpper());
}

namespace {

// A mail header's date is RFC 5322's: English names and the zone offset, whatever the
// user's language ("Mon, 14 Dec 2026 08:27:54 +0100").
QString dataPosta(const QDateTime& quando) {
    const int secondi = quando.offsetFromUtc();
    const int minuti = qAbs(secondi) / 60;
    return QLocale::c().toString(quando, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss ")) +
           (secondi < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
           QStringLiteral("%1%2").arg(minuti / 60, 2, 10, QLatin1Char('0')).arg(minuti % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

QString ComponiPosta(const QString& corpo, const QString& oggetto, const QString& mittente, const QDateTime& quando) {
    const QString data = dataPosta(quando);
    const QString a = QStringLiteral("\r\n");
    return QStringLiteral("From: <") + mittente + QStringLiteral(">") + a +
           QStringLiteral("To: <") + IndirizzoAssistenza + QStringLiteral(">") + a +
           QStringLiteral("Subject: ") + oggetto + a +
           QStringLiteral("Date: ") + data + a +
           QStringLiteral("MIME-Version: 1.0") + a +
           QStringLiteral("X-Priority: 3") + a +
           QStringLiteral("X-MSMail-Priority: Normal") + a +
           QStringLiteral("Importance: Normal") + a +
           QStringLiteral("X-Unsent: 1") + a +
           QStringLiteral("Content-Type: text/plain; charset=\"UTF-8\"") + a +
           QStringLiteral("Content-Transfer-Encoding: 8bit") + a + a + corpo + a;
}

void Posta(QString& nomeFile, const QString& corpo, const QString& oggetto, const QString& mittente) {
    if (!mittente.isEmpty() && !IndirizzoValido(mittente)) {
        Chiedi({.testo = 766, .icona = 2});
        return;
    }
    nomeFile = CartellaDati + QLatin1Char('/') + nomeFile;
    QSaveFile f(nomeFile);
    bool scritto = f.open(QIODevice::WriteOnly);
    if (scritto) {
        f.write(ComponiPosta(corpo, oggetto, mittente, QDateTime::currentDateTime()).toUtf8());
        scritto = f.commit();
    }
    if (!scritto) {
        ImpostaErrore(75, f.errorString());   // path/file access error
        SegnalaErrore(QStringLiteral("Posta"), 0);
        return;
    }
    ApriConProgramma(nomeFile);
}

}  // namespace stirpo
