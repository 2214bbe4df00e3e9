#!/usr/bin/env python3
"""Checks the dictionary sources for what a reader or the forms engine would trip over: references
that lead nowhere, headword notation outside the conventions of data/tables/README.md, and the help's
examples of notation that are not real entries."""
import glob
import os
import re
import sys
import unittest

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')

# Parenthesised notes allowed in a Latin field: government, labels, pointers to a positive, and
# alternative forms (lower-case Latin words).
LAT_NOTE = re.compile(r'\((?:c\. (?:acc|abl|gen|dat|inf|ind|conj)\.(?:, (?:acc|abl|gen|dat)\.)?'
                      r'|indecl\.|abbr\.|adv\.|interj\.'
                      r'|(?:compar|superl)\. от [a-z]+'
                      r'|[a-z]+(?: [a-z]+)?)\)')
LAT_CHARS = re.compile(r"^[A-Za-z ,.()\-]+$")
# Prefix spellings that the convention makes pointers to the main entry, "(= main)".
UNASSIMILATED = re.compile(r'^(?:ad[cfglnprtq]|ads[aeiou]|adsc|adsp|adst|conl|conr|inl|inr)')
UNASSIMILATED_KEPT = {'adsum', 'adsto'}


def headword(lat):
    return lat.split(',')[0].split(' (')[0]


def entries():
    for path in sorted(glob.glob(os.path.join(DATA, 'tables', 'ruslat', '*.txt'))):
        with open(path, encoding='utf-8') as f:
            for number, line in enumerate(f, 1):
                if line.startswith('#') or '\t' not in line:
                    continue
                lat, rus = line.rstrip('\n').split('\t', 1)
                yield '%s:%d' % (os.path.basename(path), number), lat, rus


class DictionaryTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.entries = list(entries())
        cls.heads = {headword(lat) for _, lat, _ in cls.entries}
        cls.lats = {lat for _, lat, _ in cls.entries}

    def assertNoFaults(self, faults, what):
        self.assertFalse(faults, '%s:\n  %s' % (what, '\n  '.join(faults[:40])))

    def test_every_reference_names_an_entry(self):
        faults = []
        for where, lat, rus in self.entries:
            for target in re.findall(r'\(= ([^)]*)\)', rus):
                if headword(target) not in self.heads:
                    faults.append('%s: %s -> %s' % (where, lat, target))
            for target in re.findall(r'\((?:compar|superl)\. от ([a-z]+)\)', lat):
                if target not in self.heads:
                    faults.append('%s: %s -> %s' % (where, lat, target))
        self.assertNoFaults(faults, 'references to words with no entry')

    def test_references_lead_to_a_full_entry(self):
        full = {headword(lat) for _, lat, rus in self.entries if '(= ' not in rus}
        faults = ['%s: %s -> %s' % (where, lat, target) for where, lat, rus in self.entries
                  for target in re.findall(r'\(= ([^)]*)\)', rus)
                  if headword(target) in self.heads and headword(target) not in full]
        self.assertNoFaults(faults, 'references to a word that only points on')

    def test_latin_field_keeps_the_notation(self):
        faults = []
        for where, lat, _ in self.entries:
            bare = re.sub(' ' + LAT_NOTE.pattern, '', lat)
            if not LAT_CHARS.match(lat.replace(' от ', ' ')) or '(' in bare or ')' in bare:
                faults.append('%s: stray note or character: %s' % (where, lat))
            elif '  ' in bare or bare != bare.strip() or ',,' in bare or re.search(r',\S', bare):
                faults.append('%s: spacing: %s' % (where, lat))
            elif re.match(r'^[^,(]+, [mfn]\b', lat):
                faults.append('%s: gender with no genitive (indeclinable?): %s' % (where, lat))
            elif ' ' in headword(lat) and lat != 'kyrie eleison' and (
                    ',' not in lat or re.search(r' [mfn]( pl)?$', lat)
                    and ' ' not in lat.split(', ')[1].rsplit(' ', 1)[0]):
                faults.append('%s: a phrase gives its genitive in full: %s' % (where, lat))
            elif '(indecl.)' in lat and not re.match(r'^[A-Za-z]+ \(indecl\.\)(?: [mfn])?$', lat):
                faults.append('%s: indeclinable written otherwise: %s' % (where, lat))
        self.assertNoFaults(faults, 'headwords outside the notation')

    def test_translation_starts_with_a_russian_word(self):
        faults = ['%s: %s\t%s' % (where, lat, rus) for where, lat, rus in self.entries
                  if not re.match(r'[а-яА-Я]', rus)]
        self.assertNoFaults(faults, 'a translation the Russian search cannot find by its beginning')

    def test_indeclinables_are_marked_in_the_latin_field(self):
        faults = ['%s: %s' % (where, lat) for where, lat, rus in self.entries
                  if '(несклон' in lat + rus or '(indecl' in rus]
        self.assertNoFaults(faults, 'indeclinable marked outside "(indecl.)"')

    def test_other_prefix_spelling_points_to_the_main_entry(self):
        faults = ['%s: %s' % (where, lat) for where, lat, rus in self.entries
                  if UNASSIMILATED.match(lat) and headword(lat) not in UNASSIMILATED_KEPT
                  and '(= ' not in rus]
        self.assertNoFaults(faults, 'unassimilated prefix as a main entry')

    def test_help_examples_are_entries(self):
        with open(os.path.join(DATA, 'help', 'guide.txt'), encoding='utf-8') as f:
            guide = f.read()
        examples = re.findall(r'(?:^|\t|; |: )([a-z]+(?:, (?:[a-z]+(?: sum)?|-))+(?: [mfn](?: pl)?)?) — ',
                              guide, re.M)
        self.assertIn('pluit, pluit, ere', examples)
        missing = [e for e in examples if e not in self.lats]
        self.assertNoFaults(missing, "the help's examples with no such entry")


if __name__ == '__main__':
    unittest.main(argv=sys.argv[:1], verbosity=1)
