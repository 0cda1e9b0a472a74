"""Plain-ASCII spelling of place names for the program's text files."""
import unicodedata

# Letters that carry no combining mark to drop but have a usual ASCII spelling.
_SPELLED = {"ß": "ss", "æ": "ae", "Æ": "AE", "ø": "o", "Ø": "O", "œ": "oe", "Œ": "OE",
            "ł": "l", "Ł": "L", "đ": "d", "Đ": "D", "ð": "d", "Ð": "D", "þ": "th",
            "Þ": "Th", "ı": "i", "ŀ": "l", "ħ": "h", "Ħ": "H", "ŧ": "t", "ʻ": "'",
            "ʼ": "'", "’": "'", "‘": "'", "`": "'", "–": "-", "—": "-"}


def ascii_name(text):
    """The name in ASCII, or None when it cannot be spelled so (e.g. CJK)."""
    spelled = "".join(_SPELLED.get(ch, ch) for ch in text)
    plain = "".join(ch for ch in unicodedata.normalize("NFKD", spelled)
                    if not unicodedata.combining(ch))
    plain = " ".join(plain.split())
    if not plain or not plain.isascii() or '"' in plain:
        return None
    if any(ord(ch) < 32 or ord(ch) > 126 for ch in plain):
        return None
    return plain


def number_text(value, decimals):
    """The program's own number text for delimited records: shortest decimal
    rounded to the given places, no leading zero (.5, -.5), no minus on zero."""
    text = f"{value:.{decimals}f}"
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    if text in ("-0", ""):
        text = "0"
    if text.startswith("0."):
        text = text[1:]
    elif text.startswith("-0."):
        text = "-" + text[2:]
    return text
