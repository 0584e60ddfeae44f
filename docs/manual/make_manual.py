#!/usr/bin/env python3
"""Builds the HTML manual from its Markdown pages.

    make_manual.py SOURCE-FOLDER OUTPUT-FOLDER

Every NAME.md becomes NAME.html with the page frame below; links to other pages are
written as NAME.md in the sources (so they also work when read on the repository's web
view) and become NAME.html. style.css and images/ are copied beside the pages. The
output folder is made afresh, so a page removed from the sources leaves no stale copy.
"""

import html
import pathlib
import re
import shutil
import sys

import markdown

FRAME = """<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>{title} - TALVERO manual</title>
<link rel="stylesheet" href="style.css">
</head>
<body>
<nav><a href="index.html">TALVERO manual</a>{crumb}</nav>
<main>
{body}
</main>
</body>
</html>
"""

LINK = re.compile(r'(href="(?!https?:|mailto:|#)[^"#]*?)\.md(["#])')


def title_of(text, fallback):
    for line in text.splitlines():
        if line.startswith("# "):
            return line[2:].strip()
    return fallback


def build(source, target):
    if target.exists():
        shutil.rmtree(target)
    target.mkdir(parents=True)
    for page in sorted(source.glob("*.md")):
        text = page.read_text(encoding="utf-8")
        body = markdown.markdown(
            text, extensions=["tables", "fenced_code", "attr_list", "toc"],
            output_format="html")
        body = LINK.sub(r"\1.html\2", body)
        title = title_of(text, page.stem)
        crumb = "" if page.stem == "index" else " &rsaquo; " + html.escape(title)
        (target / (page.stem + ".html")).write_text(
            FRAME.format(title=html.escape(title), crumb=crumb, body=body), encoding="utf-8")
    shutil.copy2(source / "style.css", target / "style.css")
    images = source / "images"
    if images.is_dir():
        shutil.copytree(images, target / "images")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    build(pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]))
