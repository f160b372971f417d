/*
 * Turns a row's values into bytes and back. Each value is written as one kind byte and then its
 * payload: nothing for an empty value, a varint for a whole number, eight raw bytes for a double,
 * or a varint length and the bytes for text (as UTF-8) and blobs. Leser reads these in order and
 * throws before reading past the end.
 */
#include "history/Zeilenkodierung.h"

#include <cstring>
#include <stdexcept>

namespace Zeilenkodierung {
namespace {

enum Kennung : char { Leer = 0, Ganz = 1, Reell = 2, Text = 3, Binaer = 4 };

// Seven bits per byte, lowest first, with the high bit set on every byte but the last: 300 is
// written as 0xAC 0x02.
void zahlAnhaengen(QByteArray& b, quint64 n) {
    while (n >= 0x80) {
        b.append(char((n & 0x7f) | 0x80));
        n >>= 7;
    }
    b.append(char(n));
}

void bytesAnhaengen(QByteArray& b, const QByteArray& teil) {
    zahlAnhaengen(b, quint64(teil.size()));
    b.append(teil);
}

class Leser {
public:
    explicit Leser(const QByteArray& b)
        : b_(b) {}
    bool fertig() const { return i_ >= b_.size(); }
    char zeichen() {
        pruefen(1);
        return b_[i_++];
    }
    quint64 zahl() {
        quint64 n = 0;
        // The shifts 0 to 63 allow ten bytes at most. A tenth byte that still has its high bit set
        // is rejected.
        for (int schieben = 0; schieben < 64; schieben += 7) {
            const auto c = static_cast<unsigned char>(zeichen());
            n |= quint64(c & 0x7f) << schieben;
            if ((c & 0x80) == 0) return n;
        }
        throw std::runtime_error("history row: number too long");
    }
    QByteArray bytes(qsizetype n) {
        pruefen(n);
        const QByteArray teil = b_.mid(i_, n);
        i_ += n;
        return teil;
    }

private:
    void pruefen(qsizetype n) const {
        if (n < 0 || i_ + n > b_.size()) throw std::runtime_error("history row: cut short");
    }
    // Only a reference is held, so the byte array must outlive the Leser.
    const QByteArray& b_;
    qsizetype i_ = 0;
};

} // namespace

QByteArray kodieren(const QVariantList& werte) {
    QByteArray b;
    for (const QVariant& v : werte) {
        if (v.isNull()) {
            b.append(Leer);
            continue;
        }
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Bool: {
            const qint64 n = v.toLongLong();
            b.append(Ganz);
            // Zigzag mapping: 0, -1, 1, -2 become 0, 1, 2, 3. A bool is stored as 0 or 1 and comes
            // back as a whole number.
            zahlAnhaengen(b, (quint64(n) << 1) ^ quint64(n >> 63)); // small of either sign
            break;
        }
        case QMetaType::Double: {
            const double x = v.toDouble();
            char roh[sizeof x];
            std::memcpy(roh, &x, sizeof x);
            b.append(Reell);
            b.append(roh, sizeof x);
            break;
        }
        case QMetaType::QByteArray:
            b.append(Binaer);
            bytesAnhaengen(b, v.toByteArray());
            break;
        // Any other type, such as a date, is stored as its text and comes back as a QString.
        default:
            b.append(Text);
            bytesAnhaengen(b, v.toString().toUtf8());
        }
    }
    return b;
}

QVariantList dekodieren(const QByteArray& bytes) {
    QVariantList werte;
    Leser l(bytes);
    while (!l.fertig()) {
        switch (l.zeichen()) {
        case Leer:
            werte << QVariant();
            break;
        case Ganz: {
            const quint64 z = l.zahl();
            // Undoes the zigzag: z = 3 gives 1 ^ ~0, which is -2.
            werte << QVariant(qint64((z >> 1) ^ (~(z & 1) + 1)));
            break;
        }
        case Reell: {
            const QByteArray roh = l.bytes(sizeof(double));
            double x = 0;
            std::memcpy(&x, roh.constData(), sizeof x);
            werte << QVariant(x);
            break;
        }
        case Text:
            // A length beyond the remaining bytes, or one that turns negative as qsizetype, fails
            // pruefen and throws.
            werte << QVariant(QString::fromUtf8(l.bytes(qsizetype(l.zahl()))));
            break;
        case Binaer:
            werte << QVariant(l.bytes(qsizetype(l.zahl())));
            break;
        default:
            throw std::runtime_error("history row: unknown value kind");
        }
    }
    return werte;
}

} // namespace Zeilenkodierung
