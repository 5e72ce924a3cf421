#include "store/DescrizioneSistema.h"

#include "platform/desktop/Processi.h"
#include "store/Testi.h"

#include <QLocale>

namespace stirpo {

QString VersioneWindows() {
    return desktop::SystemDescription() + QStringLiteral("\r\n") + StatoMemoria() + QStringLiteral("\r\n");
}

QString StatoMemoria() {
    const desktop::MemoryStatus m = desktop::ReadMemoryStatus();
    const QLocale locale;
    // Kilobytes grouped by the user's locale; like the "###,###,###" format, a zero
    // figure prints nothing.
    auto kb = [&](qint64 byte) { return byte / 1024 == 0 ? QString() : locale.toString(byte / 1024); };
    const QString a = QStringLiteral("\r\n");
    return VocStr(73) + kb(m.totalPhys) + a + VocStr(72) + kb(m.availPhys) + a + VocStr(767) + QString::number(m.load) + a +
           VocStr(768) + kb(m.totalPage) + a + VocStr(769) + kb(m.availPage) + a + VocStr(75) + kb(m.totalVirtual) + a +
           VocStr(74) + kb(m.availVirtual) + a;
}

}  // namespace stirpo
