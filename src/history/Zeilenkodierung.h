#pragma once

#include <QByteArray>
#include <QVariantList>

// A row's values as compact bytes and back, keeping what the database tells apart: an empty
// value, a whole number, a real number to the last bit, a text, a blob. Equal rows give equal
// bytes, so that the bytes can stand for the row.
namespace Zeilenkodierung {

QByteArray kodieren(const QVariantList& werte);
// Throws std::runtime_error on bytes that kodieren did not write.
QVariantList dekodieren(const QByteArray& bytes);

} // namespace Zeilenkodierung
