/*
 * Fills m_key_names with the text for each keyboard code, which getKeyName() looks up. The
 * constructor calls makeKeyNames() once, before the devices are opened. The codes are the ones key
 * events carry in their offset and isKeyPresed() takes, so one number serves for events, states
 * and names. The table has gaps, and a code left out gets no name here.
 */
#include "base/error.h"
#include "input/input.h"

namespace Engine
{

void cInput::makeKeyNames()
{
    GUARD_BEGIN
    // The legends of the keys, by scan code. Both the decimal point and the
    // comma of the numeric pad read "NumPad .".
    m_key_names[1] = "Esc";
    m_key_names[2] = "1";
    m_key_names[3] = "2";
    m_key_names[4] = "3";
    m_key_names[5] = "4";
    m_key_names[6] = "5";
    m_key_names[7] = "6";
    m_key_names[8] = "7";
    m_key_names[9] = "8";
    m_key_names[10] = "9";
    // Zero follows nine, as on the top row of the keyboard: the digits 1 to 9 have the codes 2 to
    // 10, and 0 has 11.
    m_key_names[11] = "0";
    m_key_names[12] = "-";
    m_key_names[13] = "=";
    m_key_names[14] = "Back";
    m_key_names[15] = "Tab";
    m_key_names[16] = "Q";
    m_key_names[17] = "W";
    m_key_names[18] = "E";
    m_key_names[19] = "R";
    m_key_names[20] = "T";
    m_key_names[21] = "Y";
    m_key_names[22] = "U";
    m_key_names[23] = "I";
    m_key_names[24] = "O";
    m_key_names[25] = "P";
    m_key_names[26] = "[";
    m_key_names[27] = "]";
    // The Enter that collectKeyboardEvents() tests for Alt+Enter; the one on the numeric pad has
    // its own code, 156.
    m_key_names[28] = "Enter";
    m_key_names[29] = "L Ctr";
    m_key_names[30] = "A";
    m_key_names[31] = "S";
    m_key_names[32] = "D";
    m_key_names[33] = "F";
    m_key_names[34] = "G";
    m_key_names[35] = "H";
    m_key_names[36] = "J";
    m_key_names[37] = "K";
    m_key_names[38] = "L";
    m_key_names[39] = ";";
    m_key_names[40] = "'";
    m_key_names[41] = "`";
    m_key_names[42] = "L Shift";
    m_key_names[43] = "\\";
    m_key_names[44] = "Z";
    m_key_names[45] = "X";
    m_key_names[46] = "C";
    m_key_names[47] = "V";
    m_key_names[48] = "B";
    m_key_names[49] = "N";
    m_key_names[50] = "M";
    m_key_names[51] = ",";
    m_key_names[52] = ".";
    m_key_names[53] = "/";
    m_key_names[54] = "R Shift";
    // In DirectInput this is the multiply key of the numeric pad, though its name lacks the prefix
    // that the pad's minus and plus have.
    m_key_names[55] = "*";
    // The left Alt key, which DirectInput calls Menu; its twin is 184, "R Alt".
    // collectKeyboardEvents() takes either as Alt.
    m_key_names[56] = "L Menu";
    m_key_names[57] = "Space";
    m_key_names[58] = "Caps Lock";
    m_key_names[59] = "F1";
    m_key_names[60] = "F2";
    m_key_names[61] = "F3";
    m_key_names[62] = "F4";
    m_key_names[63] = "F5";
    m_key_names[64] = "F6";
    m_key_names[65] = "F7";
    m_key_names[66] = "F8";
    m_key_names[67] = "F9";
    m_key_names[68] = "F10";
    m_key_names[69] = "Num Lock";
    m_key_names[70] = "Scrol";
    // The pad is numbered row by row from the top, with minus and plus ending the first two rows,
    // so a digit does not follow from its code by one subtraction.
    m_key_names[71] = "NumPad 7";
    m_key_names[72] = "NumPad 8";
    m_key_names[73] = "NumPad 9";
    m_key_names[74] = "NumPad -";
    m_key_names[75] = "NumPad 4";
    m_key_names[76] = "NumPad 5";
    m_key_names[77] = "NumPad 6";
    m_key_names[78] = "NumPad +";
    m_key_names[79] = "NumPad 1";
    m_key_names[80] = "NumPad 2";
    m_key_names[81] = "NumPad 3";
    m_key_names[82] = "NumPad 0";
    m_key_names[83] = "NumPad .";
    // Codes 84 and 85 have no name, so the run breaks here: go by the code and not by the position
    // in the list.
    m_key_names[86] = "OEM_102";
    m_key_names[87] = "F11";
    m_key_names[88] = "F12";
    m_key_names[100] = "F13";
    m_key_names[101] = "F14";
    m_key_names[102] = "F15";
    m_key_names[112] = "KANA";
    m_key_names[115] = "Abnt C1";
    m_key_names[121] = "Convert";
    m_key_names[123] = "No Convert";
    m_key_names[125] = "Yen";
    m_key_names[126] = "Abnt C2";
    m_key_names[141] = "NumPad =";
    m_key_names[144] = "Pre Vtrack";
    m_key_names[145] = "At";
    m_key_names[146] = "Colon";
    m_key_names[147] = "Underline";
    m_key_names[148] = "Kanji";
    m_key_names[149] = "Stop";
    m_key_names[150] = "Ax";
    m_key_names[151] = "Unlabeled";
    m_key_names[153] = "Next Track";
    // Extended keys have the code of a related key plus 128: 156 is 28 + 128, and R Ctr at 157 is
    // 29 + 128.
    m_key_names[156] = "NumPad Enter";
    m_key_names[157] = "R Ctr";
    m_key_names[160] = "Mute";
    m_key_names[161] = "Calculator";
    m_key_names[162] = "PlayPause";
    m_key_names[164] = "MediaStop";
    m_key_names[174] = "Volume Down";
    m_key_names[176] = "Volume Up";
    m_key_names[178] = "Webhome";
    m_key_names[179] = "NumPad .";
    m_key_names[181] = "NumPad /";
    m_key_names[183] = "SYSRQ";
    m_key_names[184] = "R Alt";
    m_key_names[197] = "Pause";
    // The navigation keys are the pad's codes plus 128: Home is 71 + 128 = 199 and Delete is 83 +
    // 128 = 211. The gaps at 202, 204 and 206 fall where the pad has minus, 5 and plus.
    m_key_names[199] = "Home";
    m_key_names[200] = "Up";
    m_key_names[201] = "PgUp";
    m_key_names[203] = "Left";
    m_key_names[205] = "Right";
    m_key_names[207] = "End";
    m_key_names[208] = "Down";
    m_key_names[209] = "PgDn";
    m_key_names[210] = "Insert";
    m_key_names[211] = "Delete";
    m_key_names[219] = "L Win";
    m_key_names[220] = "R Win";
    m_key_names[221] = "Menu";
    m_key_names[222] = "Power";
    m_key_names[223] = "Sleep";
    m_key_names[227] = "Wake";
    m_key_names[229] = "WebSearch";
    m_key_names[230] = "WebFavorites";
    m_key_names[231] = "WebRefresh";
    m_key_names[232] = "WebStop";
    m_key_names[233] = "WebForward";
    m_key_names[234] = "WebBack";
    m_key_names[235] = "MyComputer";
    m_key_names[236] = "Mail";
    m_key_names[237] = "MediaSelect";
    GUARD_END("void cInput::makeKeyNames()")
}

}  // namespace Engine
