#pragma once
// Byte strings written as their values, for the character-set tests.

#include <QByteArray>
#include <initializer_list>

namespace stirpo::test {

inline QByteArray bytes(std::initializer_list<int> valori) {
    QByteArray out;
    for (int c : valori) out.append(char(c));
    return out;
}

}  // namespace stirpo::test
