// Measures the persons list on a synthetic archive (elenchi_misura [INDIVIDUALS]): the
// list filled from one query into a QTreeWidget, sorted by each column through the
// header click's procedure, then copied into a report window as a table. Prints the
// seconds of each step. Runs offscreen in a temporary folder.

#include "platform/registry/Registro.h"
#include "store/Archivio.h"
#include "store/CartelleDati.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "ui/windows/widgets/SupportoElenchi.h"
#include "windows/Condivise.h"
#include "windows/Finestre.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <ctime>

using namespace stirpo;

namespace {

const char* const kNomi[] = {"Mario", "Anna", "Luca", "Giulia", "Marco", "Sara", "Paolo", "Elena", "Pietro", "Chiara"};
const char* const kCognomi[] = {"Rossi", "Bianchi", "Verdi", "Russo", "Ferrari", "Esposito", "Romano", "Colombo",
                                "Ricci", "Marino", "Greco", "Bruno", "Gallo", "Conti", "De Luca"};

class RelazioneMisura : public FinestraRelazione {
public:
    QTextDocument documento;
    QTextCursor cursore{&documento};
    void AggiungiRiga(const QString& t, int, int, int) override {
        QTextCursor c(&documento);
        c.movePosition(QTextCursor::End);
        c.insertText(t);
    }
    void InserisciTesto(const QString& t) override { cursore.insertText(t); }
    QTextDocument* Documento() override { return &documento; }
    QTextCursor Selezione() const override { return cursore; }
    void ImpostaSelezione(const QTextCursor& c) override { cursore = c; }
};

// Wall-clock seconds of a step, and the processor seconds it used (on a busy machine the
// second tells more).
struct Misura {
    QElapsedTimer t;
    std::clock_t cpu = 0;
    void avvia() {
        t.restart();
        cpu = std::clock();
    }
    QByteArray testo() const {
        return QByteArray::number(t.nsecsElapsed() / 1e9, 'f', 2) + " s (processor " +
               QByteArray::number(double(std::clock() - cpu) / CLOCKS_PER_SEC, 'f', 2) + " s)";
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int individui = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;
    QTemporaryDir tmp;
    registry::SetSettingsFolder(tmp.path());
    const QString percorso = tmp.filePath(QStringLiteral("Misura.rdb"));
    QFile::copy(ModuloDistribuito(), percorso);
    QFile(percorso).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    DbArchivio = WsArchivio.OpenDatabase(percorso, true, false, PasswordArchivio());
    ArchivioCorrente = percorso;

    Misura t;
    t.avvia();
    DbArchivio->BeginTrans();
    for (int i = 1; i <= individui; ++i) {
        const QString nome = QStringLiteral("%1 /%2/").arg(QLatin1String(kNomi[(i * 7) % 10]),
                                                           QLatin1String(kCognomi[(i * 13) % 15]));
        DbArchivio->Execute(QStringLiteral("INSERT INTO Individuo (IndiId, Nome, Sesso) VALUES (?, ?, ?)"),
                            {QStringLiteral("I%1").arg(i), nome, i % 2 ? QStringLiteral("M") : QStringLiteral("F")});
    }
    DbArchivio->CommitTrans();
    std::printf("archive of %d individuals written: %s\n", individui, t.testo().constData());

    QTreeWidget lista;
    lista.setColumnCount(5);
    lista.setUniformRowHeights(true);
    ElencoSuAlbero elenco(&lista, ArchivioCorrente);
    RegistrazioneElenco registrata(9, &elenco);
    StatoElenchi[9] = 1;
    IntestaSelettore(9);
    t.avvia();
    {
        QList<QTreeWidgetItem*> righe;
        auto rs = DbArchivio->OpenRecordset(QStringLiteral("SELECT IndiId, Nome, Sesso FROM Individuo"));
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString nome = rs.Fields(1).toString();
            const qsizetype barra = nome.indexOf(QLatin1Char('/'));
            auto* r = new QTreeWidgetItem(QStringList{nome.left(barra), nome.mid(barra + 1), rs.Fields(0).toString(),
                                                      rs.Fields(2).toString(), QString()});
            righe << r;
        }
        lista.addTopLevelItems(righe);
    }
    std::printf("list filled: %d rows, %s\n", lista.topLevelItemCount(), t.testo().constData());

    PreparaOrdinamento(&lista);
    for (int colonna : {1, 1, 2, 0}) {
        t.avvia();
        OrdinaColonna(&lista, colonna);
        std::printf("sort by column %d (%s): %s\n", colonna + 1,
                    Ordinamento(&lista).ordine == Qt::AscendingOrder ? "ascending" : "descending", t.testo().constData());
    }

    RelazioneMisura relazione;
    RigaRegistrata<FinestraRelazione, CampiRelazione> riga(FinestreRelazione, &relazione, ArchivioCorrente, {});
    IndiceRelazione = riga.Riga();
    VocePila v{Elenco(TipoRecord::Indi), true};
    v.tipoRecord = 9;
    PilaFinestre.push_back(v);
    EditorInCorso = true;
    t.avvia();
    ListaInTesto();
    std::printf("list copied into the report: %d paragraphs, %s\n", relazione.documento.blockCount(),
                t.testo().constData());

    PilaFinestre.clear();
    EditorInCorso = false;
    StatoElenchi[9] = 0;
    DbArchivio.reset();
    registry::SetSettingsFolder(QString());
    return relazione.documento.blockCount() > individui ? 0 : 1;
}
