/*
 * Ties dialogs and their controls to the numbers of their help topics, as one constant table
 * handed out by reference. A row is found by form and control together: RGKappawahl stands under
 * both TKappaDialog and TrfKabelDialog. The numbers are no key, since several rows may share a
 * topic, as the four zoom controls do with 180.
 */
#include "core/app/help_contexts.h"

namespace beb {

// The table is built on the first call and stays unchanged until the program ends, so callers may
// keep the reference or pointers to its rows.
const std::vector<HelpContextOf>& HelpContexts() {
    // The rows hold string views, not copies. Literals outlive the table; a name put together at
    // run time would leave its view dangling. TQuellEdit is the one form without a row of its own
    // (an empty control name), because the dialogs built on it bring theirs. A new dialog needs
    // such a row, or F1 on its plain parts has no dialog topic to fall back on.
    static const std::vector<HelpContextOf> all = {
        // The dialog base every element dialog and the print dialog build on.
        {"TQuellEdit", "OKButton", 195},
        {"TQuellEdit", "GZoomScrollBar", 180},
        {"TQuellEdit", "PlusButton", 180},
        {"TQuellEdit", "MinusButton", 180},
        {"TQuellEdit", "ZoomEinsButton", 180},
        {"TQuellEdit", "GrundScrollBox", 190},
        {"TQuellEdit", "Grundflaeche", 191},

        {"TAboutBox", "", 140},
        {"TAboutBox", "Buttonok", 141},

        {"TNeuObjektAuswahl", "", 709},
        {"TNeuObjektAuswahl", "ObjektBezeichnung", 100},

        {"TMfach", "", 710},
        {"TMfach", "LBSignal", 130},
        {"TMfach", "LBStrecke", 131},
        {"TMfach", "LBTV", 132},
        {"TMfach", "LBGleis", 133},
        {"TMfach", "LBStempel", 134},
        {"TMfach", "ButtonWahlOk", 135},

        {"TOverlapDialog", "", 711},

        {"TSignalElemEdit", "", 700},
        {"TSignalElemEdit", "Anordnung", 720},
        {"TSignalElemEdit", "Ausruestung", 721},
        {"TSignalElemEdit", "Kabel", 722},

        {"TStreckenElemEdit", "", 200},
        {"TStreckenElemEdit", "Pages", 201},
        {"TStreckenElemEdit", "Anordnung", 210},
        {"TStreckenElemEdit", "TabKappa", 211},
        {"TStreckenElemEdit", "TabGleise", 212},
        {"TStreckenElemEdit", "CCBFahrltgAn", 219},
        {"TStreckenElemEdit", "TabOLA", 213},
        {"TStreckenElemEdit", "PanelOLA", 218},
        {"TStreckenElemEdit", "TabRueckleiter", 214},
        {"TStreckenElemEdit", "TabErdung", 215},
        {"TStreckenElemEdit", "TabFehlstelle", 216},
        {"TStreckenElemEdit", "TabStrecke", 217},

        {"TTVElemEdit", "", 701},
        {"TTVElemEdit", "PageControlTV", 400},
        {"TTVElemEdit", "SpannungsGrid", 401},
        {"TTVElemEdit", "ListBoxFehler", 402},
        {"TTVElemEdit", "TVAnordnung", 410},
        {"TTVElemEdit", "TVFahrstrom", 411},
        {"TTVElemEdit", "TVKurzschluss", 412},
        {"TTVElemEdit", "TVAbstand", 413},
        {"TTVElemEdit", "ButtonMatrix", 414},

        {"TStempdialog", "", 702},
        {"TStempdialog", "TabText", 730},
        {"TStempdialog", "TabForm", 731},

        {"TGleisElemEdit", "", 703},
        {"TGleisElemEdit", "TabSheet1", 740},
        {"TGleisElemEdit", "TabSheet2", 741},
        {"TGleisElemEdit", "TabSheet3", 742},

        {"TPlanbez", "", 704},
        {"TPlanbez", "TabFormat", 750},
        {"TPlanbez", "TabBauvorhaben", 751},
        {"TPlanbez", "TabBearbeitung", 752},
        {"TPlanbez", "TabVerfasser", 753},
        {"TPlanbez", "TabGV", 754},
        {"TPlanbez", "RGSeilFaktor", 756},

        {"TFormel", "", 705},
        {"TDeckBlatt", "", 706},
        {"TDruckerDialog", "", 707},
        {"TOption", "", 708},
        {"TMatteDialog", "", 712},
        {"TKappaDialog", "", 713},
        {"TKappaDialog", "RGKappawahl", 232},
        {"TrfKabelDialog", "", 714},
        {"TrfKabelDialog", "RGKappawahl", 232},

        {"TDateiDialog", "", 760},
        {"TDateiDialog", "Ordner", 761},
        {"TDateiDialog", "Dateiname", 762},
    };
    // Returned by reference to the static, so a call after the first costs no rebuilding or
    // copying.
    return all;
}

} // namespace beb
