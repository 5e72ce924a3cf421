#pragma once
// Programs and the system: starting a program with an argument list, the running
// processes, the memory figures and the description of the system.

#include <QString>
#include <QStringList>
#include <functional>

namespace stirpo::desktop {

// Starts a program detached, with its arguments passed one by one (no shell, no
// command line to split), its standard streams on /dev/null and no other open file
// inherited.
// False when the program cannot be found or run.
bool StartDetached(const QString& program, const QStringList& arguments);

// The starter every service uses; tests put a recorder in its place.
using Starter = std::function<bool(const QString& program, const QStringList& arguments)>;
Starter SetStarter(Starter starter);          // returns the previous one
bool Start(const QString& program, const QStringList& arguments);

// The absolute path of an executable program: a path as given, or a name looked up
// in PATH; "" when there is none.
QString FindProgram(const QString& program);

// The executable file names (no folder) of the running processes.
QStringList RunningProcessNames();

// Memory figures in bytes (load in percent), from /proc/meminfo: physical memory, the
// swap space as page file and the commit limit as virtual memory.
struct MemoryStatus {
    qint64 totalPhys = 0, availPhys = 0;
    int load = 0;
    qint64 totalPage = 0, availPage = 0;
    qint64 totalVirtual = 0, availVirtual = 0;
};
MemoryStatus ParseMemInfo(const QByteArray& meminfo);
MemoryStatus ReadMemoryStatus();

// The system's name and version, with the kernel ("Debian GNU/Linux 12 (linux 6.1.0)").
QString SystemDescription();

}  // namespace stirpo::desktop
