/*
 * Binds letters to unused keycodes of the X server and presses them through xdotool by keycode.
 * The constructor reads the keyboard map and fills m_codes, type() looks the codes up there, and
 * the destructor empties the same keys again. Ask ready() before type(), since binding can stop
 * early without an error.
 */
#include "LetterKeys.h"

#include "OwnDisplay.h"

#include <QGuiApplication>
#include <QStringList>
#include <QtGui/qguiapplication_platform.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

LetterKeys::LetterKeys(const QString &letters)
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // Null when Qt does not run on X11. m_codes then stays empty and ready() refuses any letter.
    m_connection = x11 ? x11->connection() : nullptr;
    if (!m_connection)
        return;
    const xcb_setup_t *setup = xcb_get_setup(m_connection);
    const int low = setup->min_keycode, high = setup->max_keycode;
    auto *map = xcb_get_keyboard_mapping_reply(m_connection, xcb_get_keyboard_mapping(m_connection, low, high - low + 1),
                                               nullptr);
    if (!map)
        return;
    m_perKey = map->keysyms_per_keycode;
    const xcb_keysym_t *symbols = xcb_get_keyboard_mapping_keysyms(map);
    int letter = 0;
    // The spare keys from the top; xdotool keeps the lowest spare one for itself.
    for (int code = high; code > low && letter < letters.size(); --code) {
        // The map is one flat array with m_perKey symbols per key, starting at low. With low 8 and
        // 7 symbols per key, code 10 starts at index 14.
        const xcb_keysym_t *key = symbols + (code - low) * m_perKey;
        if (std::any_of(key, key + m_perKey, [](xcb_keysym_t symbol) { return symbol != 0; }))
            continue;
        std::vector<xcb_keysym_t> bound(size_t(m_perKey), 0);
        // X11 writes a Unicode character as 0x01000000 plus its code point, so U+AC00 becomes
        // 0x0100AC00. Filling both columns gives the same letter with and without Shift.
        bound[0] = bound[1] = 0x01000000u | letters.at(letter).unicode();
        xcb_change_keyboard_mapping(m_connection, 1, xcb_keycode_t(code), m_perKey, bound.data());
        m_codes.insert(letters.at(letter), code);
        ++letter;
    }
    free(map);
    sync();
}

LetterKeys::~LetterKeys()
{
    // A key whose symbols are all zero counts as unused, so this makes the keys spare again.
    const std::vector<xcb_keysym_t> none(size_t(m_perKey), 0);
    for (const int code : std::as_const(m_codes))
        xcb_change_keyboard_mapping(m_connection, 1, xcb_keycode_t(code), m_perKey, none.data());
    if (m_connection)
        sync();
}

bool LetterKeys::ready(const QString &letters) const
{
    return std::all_of(letters.begin(), letters.end(), [this](QChar letter) { return m_codes.contains(letter); });
}

void LetterKeys::type(const QString &text) const
{
    QStringList arguments{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")};
    // A letter without a key would give code 0 here.
    for (const QChar letter : text)
        arguments << QString::number(m_codes.value(letter));
    Xdotool(arguments);
}

void LetterKeys::sync() const
{
    // Waiting for any reply is enough: the server handles requests in order, so the mapping
    // changes sent before are done by then.
    free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}
