#include "platform/desktop/Processi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace stirpo::desktop {

namespace {

Starter& starter() {
    static Starter s = StartDetached;
    return s;
}

// Closes every descriptor from 3 up except one; safe between fork and exec. Kernels
// without close_range get a loop up to the descriptor limit read before fork.
void closeDescriptorsExcept(int keep, long limit) {
    bool done = (keep <= 3 || ::close_range(3, unsigned(keep - 1), 0) == 0) &&
                ::close_range(unsigned(keep + 1), ~0U, 0) == 0;
    if (done) return;
    for (long fd = 3; fd < limit; ++fd)
        if (fd != keep) ::close(int(fd));
}

}  // namespace

QString FindProgram(const QString& program) {
    if (program.trimmed().isEmpty()) return {};
    if (program.contains(QLatin1Char('/'))) {
        QFileInfo fi(program);
        return fi.isFile() && fi.isExecutable() ? fi.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(program);
}

bool StartDetached(const QString& program, const QStringList& arguments) {
    const QString path = FindProgram(program);
    if (path.isEmpty()) return false;

    // Everything the child needs is prepared before fork: after it only async-signal-safe calls.
    const QByteArray file = QFile::encodeName(path);
    std::vector<QByteArray> store;
    store.push_back(QFile::encodeName(program));
    for (const QString& a : arguments) store.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (auto& b : store) argv.push_back(b.data());
    argv.push_back(nullptr);

    const long limit = qMax(256L, ::sysconf(_SC_OPEN_MAX));
    // The program gets no share of our standard streams either: a program that stays
    // open must not hold the pipes of whoever started us.
    const int nulla = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (nulla < 0) return false;
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        ::close(nulla);
        return false;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(nulla);
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (child == 0) {
        // The intermediate child starts a new session and leaves at once, so the program
        // is adopted by init and never becomes our zombie.
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            for (int fd = 0; fd <= 2; ++fd) ::dup2(nulla, fd);
            closeDescriptorsExcept(report[1], limit);
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            ::execv(file.constData(), argv.data());
            const int err = errno;
            (void)!::write(report[1], &err, sizeof err);
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    ::close(nulla);
    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    int err = 0;
    ssize_t n;
    while ((n = ::read(report[0], &err, sizeof err)) < 0 && errno == EINTR) {}
    ::close(report[0]);
    // Nothing on the pipe: exec succeeded and closed it.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && n == 0;
}

Starter SetStarter(Starter s) {
    Starter previous = std::move(starter());
    starter() = s ? std::move(s) : Starter(StartDetached);
    return previous;
}

bool Start(const QString& program, const QStringList& arguments) { return starter()(program, arguments); }

QStringList RunningProcessNames() {
    QStringList out;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (pid.isEmpty() || !pid[0].isDigit()) continue;
        // The executable's own name where we may read it; the first argument or the
        // kernel's short name (cut at 15 characters) for processes of other users.
        QString name = QFileInfo(proc.filePath(pid + QStringLiteral("/exe"))).symLinkTarget();
        if (!name.isEmpty()) {
            name = QFileInfo(name.remove(QStringLiteral(" (deleted)"))).fileName();
        } else {
            QFile cmd(proc.filePath(pid + QStringLiteral("/cmdline")));
            if (cmd.open(QIODevice::ReadOnly)) name = QFileInfo(QString::fromLocal8Bit(cmd.readAll().split('\0').value(0))).fileName();
        }
        if (name.isEmpty()) {
            QFile comm(proc.filePath(pid + QStringLiteral("/comm")));
            if (comm.open(QIODevice::ReadOnly)) name = QString::fromLocal8Bit(comm.readAll().trimmed());
        }
        if (!name.isEmpty()) out << name;
    }
    return out;
}

MemoryStatus ParseMemInfo(const QByteArray& meminfo) {
    auto field = [&](const char* key) -> qint64 {
        for (const QByteArray& line : meminfo.split('\n')) {
            if (!line.startsWith(key) || line.size() <= qsizetype(qstrlen(key)) || line[qstrlen(key)] != ':') continue;
            const QList<QByteArray> parts = line.mid(qstrlen(key) + 1).simplified().split(' ');
            qint64 v = parts.value(0).toLongLong();
            return parts.value(1) == "kB" ? v * 1024 : v;
        }
        return 0;
    };
    MemoryStatus m;
    m.totalPhys = field("MemTotal");
    m.availPhys = field("MemAvailable");
    if (m.availPhys == 0) m.availPhys = field("MemFree");
    m.load = m.totalPhys > 0 ? int((100 * (m.totalPhys - m.availPhys) + m.totalPhys / 2) / m.totalPhys) : 0;
    m.totalPage = field("SwapTotal");
    m.availPage = field("SwapFree");
    m.totalVirtual = field("CommitLimit");
    m.availVirtual = qMax<qint64>(0, m.totalVirtual - field("Committed_AS"));
    return m;
}

MemoryStatus ReadMemoryStatus() {
    QFile f(QStringLiteral("/proc/meminfo"));
    return f.open(QIODevice::ReadOnly) ? ParseMemInfo(f.readAll()) : MemoryStatus{};
}

QString SystemDescription() {
    return QSysInfo::prettyProductName() + QStringLiteral(" (") + QSysInfo::kernelType() + QLatin1Char(' ') +
           QSysInfo::kernelVersion() + QLatin1Char(')');
}

}  // namespace stirpo::desktop
