#include "shell/ServiziSistema.h"

#include "platform/desktop/MimeDesktop.h"
#include "platform/desktop/Ortografia.h"
#include "platform/desktop/Processi.h"
#include "platform/presenter/Presenter.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Messaggi.h"
#include "store/Testi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeDatabase>
#include <QPalette>

namespace stirpo {

QString ScegliProgramma(int tipo) {
    FileRequest r;
    if (tipo == 0 || tipo == 1) r.title = VocStr(284);
    else if (tipo == 2 || tipo == 3) r.title = VocStr(285);
    else if (tipo == 4 || tipo == 5) r.title = VocStr(286);
    r.folder = QStringLiteral("/usr/bin");
    r.filter = VocStr(11210) + QStringLiteral("|*");
    QString scelto;
    if (!presenter().chooseFile(r, &scelto) || scelto.isEmpty()) return {};
    return QFileInfo(scelto).isFile() ? scelto : QString();
}

QString ChiediConferma(const QString& testo) {
    return Chiedi({.testo = 12, .icona = 3, .pulsanti = {6, 7}}) == 6 ? testo : QString();
}

bool AssociaEstensione(const QString& estensione, const QString& classe, const QString& programma,
                       const QString& descrizione) {
    return desktop::RegisterExtension(estensione, classe, programma, descrizione);
}

QString TogliNul(const QString& testo) {
    const qsizetype at = testo.indexOf(QChar(0));
    return at < 0 ? testo : testo.left(at);
}

namespace {

constexpr int kFileScrittoAperto = 18208;
constexpr int kFileScrittoSenzaProgramma = 18209;

QString programmaDi(const desktop::DesktopApp& app) {
    const QString p = desktop::ExecProgram(app);
    const QString trovato = desktop::FindProgram(p);
    return trovato.isEmpty() ? p : trovato;
}

}  // namespace

QString ProgrammaAssociato(const QString& estensione) {
    const QString ext = estensione.startsWith(QLatin1Char('.')) ? estensione : QLatin1Char('.') + estensione;
    return programmaDi(desktop::DefaultApplication(desktop::MimeTypeForName(QStringLiteral("x") + ext)));
}

QString EseguibileAssociato(const QString& file) { return programmaDi(desktop::ApplicationForFile(file)); }

bool ProcessoAttivo(const QString& eseguibile) {
    return desktop::RunningProcessNames().contains(eseguibile, Qt::CaseInsensitive);
}

QString EstensioneFile(const QString& nome) {
    const qsizetype at = nome.lastIndexOf(QLatin1Char('.'));
    return at < 0 ? nome : nome.mid(at + 1);
}

bool IndirizzoRete(const QString& testo) {
    for (const char* prefisso : {"mailto:", "HTTP://", "HTTPS://", "FTP://"})
        if (testo.startsWith(QLatin1String(prefisso), Qt::CaseInsensitive)) return true;
    return false;
}

bool FileEseguibile(const QString& file) {
    const QFileInfo info(file);
    if (!info.isFile()) return false;
    if (info.isExecutable()) return true;
    // The name and the first bytes tell a program, a script or a desktop entry even where
    // the desktop's type database is missing.
    static const QStringList estensioni{QStringLiteral("sh"),  QStringLiteral("desktop"), QStringLiteral("exe"),
                                        QStringLiteral("bat"), QStringLiteral("cmd"),     QStringLiteral("com"),
                                        QStringLiteral("msi"), QStringLiteral("run"),     QStringLiteral("appimage")};
    if (estensioni.contains(info.suffix(), Qt::CaseInsensitive)) return true;
    QFile f(file);
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray inizio = f.read(16);
        if (inizio.startsWith("#!") || inizio.startsWith("\x7f" "ELF") || inizio.startsWith("MZ") ||
            inizio.startsWith("[Desktop Entry]"))
            return true;
    }
    const QMimeType tipo = QMimeDatabase().mimeTypeForFile(info);
    for (const char* nome : {"application/x-executable", "application/x-sharedlib", "application/x-pie-executable",
                             "application/x-shellscript", "application/x-desktop", "application/x-ms-dos-executable",
                             "application/x-msdownload", "application/x-msi", "application/x-bat"})
        if (tipo.inherits(QLatin1String(nome))) return true;
    return false;
}

bool ApriConProgramma(const QString& file) {
    if (file.trimmed().isEmpty()) return false;
    // An address goes to the desktop's handler for its scheme.
    if (IndirizzoRete(file)) return desktop::Start(QStringLiteral("xdg-open"), {file});
    // A program, a script or a desktop entry is never run by opening it as a document.
    if (FileEseguibile(file)) {
        Chiedi({.testo = 10780, .icona = 2, .parametri = {file}});
        return false;
    }
    const desktop::DesktopApp app = desktop::ApplicationForFile(file);
    const QStringList comando = app.isValid() ? desktop::ExecArguments(app, file) : QStringList();
    if (!comando.isEmpty()) return desktop::Start(comando.first(), comando.mid(1));
    Chiedi({.testo = 773, .icona = 2});
    // "Open with": the user names the program.
    FileRequest r;
    r.title = VocStr(1201);
    r.folder = QStringLiteral("/usr/bin");
    r.filter = VocStr(11210) + QStringLiteral("|*");
    QString programma;
    if (!presenter().chooseFile(r, &programma) || programma.isEmpty()) return false;
    return AvviaProgramma(programma, file);
}

bool ApriSenzaDomande(const QString& file) {
    if (file.trimmed().isEmpty() || FileEseguibile(file)) return false;
    const desktop::DesktopApp app = desktop::ApplicationForFile(file);
    const QStringList comando = app.isValid() ? desktop::ExecArguments(app, file) : QStringList();
    return !comando.isEmpty() && desktop::Start(comando.first(), comando.mid(1));
}

bool ApriFileScritto(const QString& file) {
    if (file.trimmed().isEmpty()) return false;
    const bool aperto = ApriSenzaDomande(file);
    DiFileScritto(file, aperto);
    return aperto;
}

void DiFileScritto(const QString& file, bool aperto) {
    const QFileInfo info(file);
    // One message at the end: where the file went, whether a program shows it, and a
    // button that opens its folder. The file is written either way: a notice, not an error.
    const int risposta = Chiedi({.testo = aperto ? kFileScrittoAperto : kFileScrittoSenzaProgramma,
                                 .icona = 1,
                                 .pulsanti = {1, kCodiceApriCartella},
                                 .parametri = {QDir::toNativeSeparators(info.absoluteFilePath())}});
    if (risposta == kCodiceApriCartella) {
        const QString cartella = info.absolutePath();
        const desktop::DesktopApp app = desktop::ApplicationForFile(cartella);
        const QStringList comando = app.isValid() ? desktop::ExecArguments(app, cartella) : QStringList();
        if (!comando.isEmpty()) desktop::Start(comando.first(), comando.mid(1));
        else desktop::Start(QStringLiteral("xdg-open"), {cartella});
    }
}

bool AvviaProgramma(const QString& programma, const QString& file) { return desktop::Start(programma, {file}); }

QColor ColoreDaLong(qint32 valore) {
    const quint32 v = quint32(valore);
    if (v & 0x80000000u) {
        // A system colour: its index names a role of the desktop's palette.
        static const QPalette::ColorRole ruoli[] = {
            QPalette::Mid, QPalette::Window, QPalette::Highlight, QPalette::Mid, QPalette::Window,
            QPalette::Base, QPalette::Shadow, QPalette::WindowText, QPalette::Text, QPalette::HighlightedText,
            QPalette::Window, QPalette::Window, QPalette::Dark, QPalette::Highlight, QPalette::HighlightedText,
            QPalette::Button, QPalette::Dark, QPalette::PlaceholderText, QPalette::ButtonText, QPalette::WindowText,
            QPalette::Light, QPalette::Shadow, QPalette::Midlight, QPalette::ToolTipText, QPalette::ToolTipBase};
        const quint32 i = v & 0xff;
        const QPalette p = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::palette() : QPalette();
        return p.color(i < std::size(ruoli) ? ruoli[i] : QPalette::Window);
    }
    return QColor(int(v & 0xff), int((v >> 8) & 0xff), int((v >> 16) & 0xff));
}

qint32 LongDaColore(const QColor& colore) {
    return qint32(quint32(colore.red()) | (quint32(colore.green()) << 8) | (quint32(colore.blue()) << 16));
}

QStringList NomiDizionari(const QString& codiceLingua) {
    if (codiceLingua == QLatin1String("2"))
        return {QStringLiteral("en_GB"), QStringLiteral("en_US"), QStringLiteral("en_AU"), QStringLiteral("en_CA"),
                QStringLiteral("en")};
    return {QStringLiteral("it_IT"), QStringLiteral("it_CH"), QStringLiteral("it")};
}

QString DizionarioOrtografico() {
    if (!desktop::Ortografia::LibreriaPresente()) return {};
    return desktop::Ortografia::TrovaDizionario(NomiDizionari(CodiceLingua));
}

}  // namespace stirpo
