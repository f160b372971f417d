#pragma once

#include "refdata/Feiertagseinstellungen.h"
#include "refdata/Stammdatenfenster.h"

// The exchange holidays. Closing makes the input read the calendar again.
class TEinstellungen_Feiertage : public Stammdatenfenster {
    Q_OBJECT
public:
    explicit TEinstellungen_Feiertage(TMain& haupt);

protected:
    void beimSchliessen() override;
};
