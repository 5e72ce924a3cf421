#include "shell/Posta.h"

#include "store/Condivise.h"

#include <QDateTime>
#include <QSaveFile>

namespace stirpo {

// pending: address check (message 766) and opening the file with the desktop's mail handler.
void Posta(QString& nomeFile, const QString& corpo, const QString& oggetto, const QString& mittente) {
    nomeFile = CartellaDati + QLatin1Char('/') + nomeFile;
    QSaveFile f(nomeFile);
    if (!f.open(QIODevice::WriteOnly)) return;
    QString testo;
    testo += QStringLiteral("From: <%1>\r\n").arg(mittente);
    testo += QStringLiteral("To: <supporto@radicario.invalid>\r\n");
    testo += QStringLiteral("Subject: %1\r\n").arg(oggetto);
    testo += QStringLiteral("Date: %1\r\n").arg(QDateTime::currentDateTime().toString(Qt::RFC2822Date));
    testo += QStringLiteral("MIME-Version: 1.0\r\nContent-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n");
    testo += corpo;
    f.write(testo.toUtf8());
    f.commit();
}

}  // namespace stirpo
