#pragma once

#include <QValidator>

// Text typed into the field is shown and kept in upper case at once.
class Grossschrift : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& text, int&) const override {
        text = text.toUpper();
        return Acceptable;
    }
};
