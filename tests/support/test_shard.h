#pragma once
// BEB_SHARD=i/n splits a long test into n entries of ctest: the i-th takes
// every n-th case from the i-th (all cases when unset).
#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <cstddef>

namespace beb::test {

struct TestShard {
    int i = 0, n = 1;
    bool all() const { return n == 1; }
    bool mine(std::size_t k) const { return int(k % std::size_t(n)) == i; }

    static TestShard FromEnvironment() {
        TestShard s;
        if (const QByteArray shard = qgetenv("BEB_SHARD"); !shard.isEmpty()) {
            const QList<QByteArray> parts = shard.split('/');
            bool ok1 = false, ok2 = false;
            if (parts.size() == 2) {
                s.i = parts[0].toInt(&ok1);
                s.n = parts[1].toInt(&ok2);
            }
            if (!ok1 || !ok2 || s.n < 1 || s.i < 0 || s.i >= s.n) qFatal("BEB_SHARD is not i/n: %s", shard.constData());
        }
        return s;
    }
};

} // namespace beb::test
