"""Sets one key of a settings file (UTF-16LE with byte-order mark, CRLF lines), as the program
writes them: the key's line replaced in its section, else added at the section's end, else a
new section added at the end. A missing file is made.

Usage: set_ini_key.py <file> <section> <key> <value>
"""
import sys


def main():
    path, section, key, value = sys.argv[1:5]
    try:
        with open(path, "rb") as source:
            text = source.read().decode("utf-16")
    except FileNotFoundError:
        text = ""
    lines = text.replace("\r\n", "\n").split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    wanted = "[" + section.lower() + "]"
    start = next((i for i, line in enumerate(lines) if line.strip().lower() == wanted), None)
    if start is None:
        lines += ["[" + section + "]", key + "=" + value]
    else:
        end = next((i for i in range(start + 1, len(lines)) if lines[i].startswith("[")), len(lines))
        found = next((i for i in range(start + 1, end) if lines[i].split("=")[0].strip().lower() == key.lower()), None)
        if found is None:
            lines.insert(end, key + "=" + value)
        else:
            lines[found] = key + "=" + value
    with open(path, "wb") as target:
        target.write(("\r\n".join(lines) + "\r\n").encode("utf-16"))


if __name__ == "__main__":
    main()
