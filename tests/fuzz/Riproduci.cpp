// The plain program around a fuzz harness: runs it once on each file named, or on every
// file below each folder named, and prints the runs and the runs per second. A fault
// stops the program as it would stop the fuzzer.
//
//   fuzz_X_replay FILE_OR_FOLDER...

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t quanti);

int main(int argc, char** argv) {
    QStringList file;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (QFileInfo(a).isDir()) {
            QDirIterator it(a, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) file << it.next();
        } else {
            file << a;
        }
    }
    file.sort();
    if (file.isEmpty()) {
        std::fprintf(stderr, "usage: %s FILE_OR_FOLDER...\n", argv[0]);
        return 2;
    }
    QElapsedTimer tempo;
    tempo.start();
    for (const QString& f : file) {
        QFile in(f);
        if (!in.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(f));
            return 1;
        }
        const QByteArray b = in.readAll();
        std::fprintf(stderr, "%s\n", qPrintable(f));
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(b.constData()), std::size_t(b.size()));
    }
    const double secondi = double(tempo.nsecsElapsed()) / 1e9;
    std::printf("%lld files replayed\n", (long long)file.size());
    std::printf("%.1f runs per second\n", secondi > 0 ? double(file.size()) / secondi : 0.0);
    return 0;
}
