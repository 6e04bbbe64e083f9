#!/usr/bin/env python3
"""Writes the Debian changelog of the package from CHANGELOG.md: one entry per release heading
`## VERSION (YYYY-MM-DD)`, its paragraphs and bullets as the entry's items, wrapped as Debian
wraps them. Exits 1 naming the line at fault when CHANGELOG.md does not have that form.
Usage: debian-changelog.py CHANGELOG.md PACKAGE "MAINTAINER <ADDRESS>" OUT"""
import datetime
import email.utils
import re
import sys
import textwrap

HEADING = re.compile(r'^## (\S+) \((\d{4}-\d{2}-\d{2})\)$')


def releases(path):
    """[(version, date, [item text])] in file order, newest first."""
    out = []
    item = None
    with open(path, encoding='utf-8') as fh:
        for number, line in enumerate(fh, 1):
            line = line.rstrip('\n')
            if line.startswith('## '):
                m = HEADING.match(line)
                if not m:
                    sys.exit(f'{path}:{number}: a release heading is "## VERSION (YYYY-MM-DD)", not "{line}"')
                try:
                    date = datetime.date.fromisoformat(m.group(2))
                except ValueError:
                    sys.exit(f'{path}:{number}: {m.group(2)} is no date')
                out.append((m.group(1), date, []))
                item = None
            elif not out or line.startswith('#'):
                continue  # the file's own title and preface
            elif not line.strip():
                item = None
            elif item is not None and not line.lstrip().startswith('- '):
                out[-1][2][item] += ' ' + line.strip()
            else:
                out[-1][2].append(line.strip().removeprefix('- '))
                item = len(out[-1][2]) - 1
    if not out:
        sys.exit(f'{path}: no release heading "## VERSION (YYYY-MM-DD)"')
    return out


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__.splitlines()[-1])
    source, package, maintainer, target = sys.argv[1:]
    entries = []
    for version, date, items in releases(source):
        lines = [f'{package} ({version}) unstable; urgency=medium', '']
        for text in items or ['No changes noted.']:
            text = text.replace('`', '')
            lines += textwrap.wrap(text, 78, initial_indent='  * ', subsequent_indent='    ')
        stamp = datetime.datetime.combine(date, datetime.time(12, 0), datetime.timezone.utc)
        lines += ['', f' -- {maintainer}  {email.utils.format_datetime(stamp)}', '']
        entries.append('\n'.join(lines))
    with open(target, 'w', encoding='utf-8') as fh:
        fh.write('\n'.join(entries))


if __name__ == '__main__':
    main()
