#!/usr/bin/env bash
# Builds the page, the Debian package and the Windows archive (both carry the
# page), installs the package, runs the installed tools on the sample list
# (the console's file listed, and made again from the same pairs by
# folioscriber-make), and checks that the manual pages render without
# warnings. Needs root for dpkg, man-db, groff and mandoc, and emscripten.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-lock.sh

echo "== manual pages"
for page in doc/folioscriber.1 doc/folioscriber-list.1 doc/folioscriber-make.1; do
    warnings=$(MANROFFOPT=-ww man -l "$page" 2>&1 >/dev/null)
    if [ -n "$warnings" ]; then
        printf 'man -l %s warns:\n%s\n' "$page" "$warnings"
        exit 1
    fi
    mandoc -T lint -W warning "$page"
    # .BR, .RB, .IR, .RI, .BI and .IB set their arguments with no space
    # between them: ".BR \-p ), or the" shows "-p),orthe". Two arguments that
    # meet letter to letter, each a word the page shows on its own elsewhere,
    # are words run together; ".IR n th" ("nth") is not, as "th" is no word.
    MANROFFOPT=-rHY=0 man -l "$page" 2>/dev/null | perl -CSD -e '
        my $page = shift;
        my %shown;
        while (<STDIN>) { $shown{lc $_} = 1 for split /\P{L}+/ }
        open my $source, "<", $page or die "$page: $!\n";
        my $faults = 0;
        while (my $line = <$source>) {
            next unless $line =~ /^\.(?:BR|RB|IR|RI|BI|IB)[ \t]+(.*)/;
            my $text = $1 =~ s/^((?:[^\\]|\\.)*?)\\".*/$1/r;  # the comment dropped
            my @arguments;
            while ($text =~ /\G[ \t]*(?:"((?:[^"]|"")*)"?|((?:\\.|[^ \t\\])+))/g) {
                my $argument = defined $1 ? $1 =~ s/""/"/gr : $2;
                # Font changes and zero-width escapes show nothing; any other
                # escape shows a character taken as no letter.
                $argument =~ s{\\(f(?:\[[^]]*\]|\(..|.)|[c&%:/,^|)]|\[[^]]*\]|\(..|\*(?:\[[^]]*\]|\(..|.)|.)}
                              {$1 =~ /^[fc&%:\/,^|)]/ ? "" : "\x{FFFC}"}ge;
                push @arguments, $argument;
            }
            for my $i (1 .. $#arguments) {
                my ($left) = $arguments[$i - 1] =~ /(\p{L}+)\z/;
                my ($right) = $arguments[$i] =~ /\A(\p{L}+)/;
                next unless defined $left && defined $right && $shown{lc $left} && $shown{lc $right};
                print "$page:$.: \"$left\" and \"$right\" are shown run together as \"$left$right\"\n";
                $faults++;
            }
        }
        exit($faults ? 1 : 0);
    ' "$page"
done

echo "== packages"
locked web cmake --workflow --preset web >/dev/null  # the page, which both packages carry
cmake --workflow --preset deb >/dev/null
locked windows cmake --workflow --preset zip >/dev/null
zip=build/windows/folioscriber-1.0-windows-x86_64.zip
for member in folioscriber.exe folioscriber-list.exe folioscriber-make.exe README.md animals.txt spanish.csv \
    web/index.html web/folioscriber.js web/style.css; do
    unzip -l "$zip" | grep -q " $member\$" || { echo "$zip lacks $member"; exit 1; }
done

echo "== installed package"
dpkg -i build/release/folioscriber_1.0_amd64.deb >/dev/null
trap 'dpkg -r folioscriber >/dev/null' EXIT
man -w folioscriber >/dev/null
man -w folioscriber-list >/dev/null
man -w folioscriber-make >/dev/null
for file in index.html folioscriber.js style.css; do
    [ -f "/usr/share/folioscriber/web/$file" ] || { echo "the package lacks the page's $file"; exit 1; }
done
work=$(mktemp -d)
(cd "$work" && /usr/bin/folioscriber <"$OLDPWD/examples/animals.txt" >transcript)
tail -c 39 "$work/transcript" | grep -qx 'Volume created apparently successfully!'
# The example volume's file: 114 bytes ending in its checksum, 3115.
[ "$(stat -c %s "$work/OUTPUT.83P")" = 114 ]
[ "$(tail -c 2 "$work/OUTPUT.83P" | od -An -tx1 | tr -d ' ')" = 2b0c ]
# Listed again, the answers are the sample list itself.
/usr/bin/folioscriber-list "$work/OUTPUT.83P" | cmp - examples/animals.txt
# The same pairs as a tab-separated list make the same file.
mkdir "$work/made"
printf 'CAT\tFELINE\nDOG\tCANINE\n' | /usr/bin/folioscriber-make -p ANIMALS -v Pets -o "$work/made" - |
    grep -qx "$work/made/ANIMALS.83P: 2 pairs, \"Pets\""
cmp "$work/made/ANIMALS.83P" "$work/OUTPUT.83P"
rm -rf "$work"
echo "packages: fine"
