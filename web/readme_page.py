#!/usr/bin/env python3
"""readme_page.py README.md README.html: the README as a page of its own, UTF-8 declared, for the
site's link (a server may send Markdown without a charset, which shows its dashes and arrows
garbled)."""
import sys

import markdown

STYLE = """
  body { max-width: 52em; margin: 0 auto; padding: 12px 16px; background: #111; color: #ddd;
         font: 15px/1.5 system-ui, sans-serif; }
  a { color: #5ff; }
  code, pre { font-family: ui-monospace, monospace; background: #222; }
  pre { padding: 8px; overflow-x: auto; }
  table { border-collapse: collapse; }
  th, td { border: 1px solid #555; padding: 2px 6px; }
"""


def main(source, target):
    with open(source, encoding="utf-8") as readme:
        body = markdown.markdown(readme.read(), extensions=["tables", "fenced_code"])
    page = (
        '<!doctype html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n'
        '<meta name="viewport" content="width=device-width, initial-scale=1">\n'
        f"<title>drelk — README</title>\n<style>{STYLE}</style>\n</head>\n<body>\n"
        f'<p><a href="index.html">← drelk</a></p>\n{body}\n</body>\n</html>\n'
    )
    with open(target, "w", encoding="utf-8") as out:
        out.write(page)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: readme_page.py README.md README.html")
    main(sys.argv[1], sys.argv[2])
