// Writes a synthetic GEDCOM file for the measuring programs:
//   gedcom_gen OUT.ged INDIVIDUALS [--ansel] [--scripts] [--source FILE.ged]
// replicating royal92.ged (or the source given) under fresh IDs.
#include "GeneratoreGedcom.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    stirpo::bench::OpzioniGeneratore o;
    QString sorgente = QDir(stirpo::bench::CartellaCampioni()).filePath(QStringLiteral("royal92.ged"));
    o.utf8 = !args.removeAll(QStringLiteral("--ansel"));
    o.scritture = args.removeAll(QStringLiteral("--scripts")) > 0;
    const qsizetype s = args.indexOf(QStringLiteral("--source"));
    if (s >= 0 && s + 1 < args.size()) {
        sorgente = args[s + 1];
        args.remove(s, 2);
    }
    bool ok = args.size() == 2;
    if (ok) o.individui = args[1].toLongLong(&ok);
    if (!ok || o.individui < 0) {
        std::fprintf(stderr, "usage: gedcom_gen OUT.ged INDIVIDUALS [--ansel] [--scripts] [--source FILE.ged]\n");
        return 2;
    }
    stirpo::bench::Generato g;
    QString errore;
    if (!stirpo::bench::GeneraGedcom(sorgente, args[0], o, &g, &errore)) {
        std::fprintf(stderr, "gedcom_gen: %s\n", qPrintable(errore));
        return 1;
    }
    std::printf("%lld individuals, %lld families, %lld copies, %lld bytes\n", (long long)g.individui,
                (long long)g.famiglie, (long long)g.copie, (long long)g.byte);
    return 0;
}
