#pragma once

#include "calendar/Datumstext.h"

#include <QDateEdit>

// A date field in the order of the date style ("dd.MM.yyyy" or "MM/dd/yyyy" with the style's
// separator). Besides stepping its parts, it takes a whole date typed over its selected text, read
// as the grid reads date texts; while such a text is being typed it is not yet a date.
class Datumsfeld : public QDateEdit {
    Q_OBJECT
public:
    Datumsfeld(const Datumstext::Stil& stil, QWidget* eltern = nullptr);

protected:
    QValidator::State validate(QString& text, int& position) const override;
    QDateTime dateTimeFromText(const QString& text) const override;

private:
    Datumstext::Stil stil_;
};
