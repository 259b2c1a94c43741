"""The binding declares what the public header declares. sip wraps only what
python/progresswheel.sip names, so a member the file leaves out is simply not
there in Python, and nothing else fails. This reads ProgressWheel.h and the
.sip file and compares them: every public member function and signal (name,
argument types, defaulted arguments, const, virtual, return type), every
public enum and its enumerators. The reader is strict: a declaration it cannot
read outside the private parts of either file is an error, not a skip."""

import re
import unittest
from pathlib import Path

SOURCE = Path(__file__).resolve().parents[2]
HEADER = SOURCE / 'widget' / 'include' / 'ProgressWheel' / 'ProgressWheel.h'
SIP = SOURCE / 'python' / 'progresswheel.sip'
CLASS = 'ProgressWheel'


class Unreadable(Exception):
    pass


def balanced(text, start, opening, closing):
    """The index just past the bracket that closes the one at start."""
    depth = 0
    for i in range(start, len(text)):
        if text[i] == opening:
            depth += 1
        elif text[i] == closing:
            depth -= 1
            if depth == 0:
                return i + 1
    raise Unreadable('unbalanced ' + opening + ' at ' + repr(text[start:start + 40]))


def without_comments(text):
    return re.sub(r'//[^\n]*|/\*.*?\*/', ' ', text, flags=re.S)


def without_qt_macros(text):
    """Q_OBJECT, Q_PROPERTY(...), Q_ENUM(...), Q_INVOKABLE and the like go; the
    access words Q_SLOTS and Q_SIGNALS stay."""
    out, pos = [], 0
    for m in re.finditer(r'\bQ_[A-Z_]+\b', text):
        if m.start() < pos or m.group() in ('Q_SLOTS', 'Q_SIGNALS'):
            continue
        out.append(text[pos:m.start()])
        pos = m.end()
        rest = re.match(r'\s*\(', text[pos:])
        if rest:
            pos = balanced(text, pos + rest.end() - 1, '(', ')')
    out.append(text[pos:])
    return ''.join(out)


def without_sip_extras(text):
    """Code blocks (%TypeHeaderCode ... %End) and annotations (/TransferThis/)."""
    text = re.sub(r'%(?:\w*Code|Docstring)\b.*?%End', ' ', text, flags=re.S)
    word = r'[A-Za-z_]\w*(?:\s*=\s*[^/,;]+)?'
    return re.sub(r'/\s*' + word + r'(?:\s*,\s*' + word + r')*\s*/', ' ', text)


def class_body(text):
    m = re.search(r'\bclass\s+(?:\w+\s+)?' + CLASS + r'\s*(?::[^{;]*)?\{', text)
    if not m:
        raise Unreadable('no class ' + CLASS)
    return text[m.end():balanced(text, m.end() - 1, '{', '}') - 1]


ACCESS = re.compile(r'\s*(public|protected|private|signals|Q_SIGNALS)(?:\s+(?:slots|Q_SLOTS))?\s*:(?!:)')


def statements(body):
    """(section, statement) for each declaration, the section 'public' (slots
    too), 'signals', 'protected' or 'private'. A statement ends at a ';' outside
    brackets, or at the brace that closes an inline function body."""
    section, pos, depth, start = 'private', 0, 0, 0
    while pos < len(body):
        if depth == 0 and not body[start:pos].strip():
            m = ACCESS.match(body, pos)
            if m:
                section = {'Q_SIGNALS': 'signals'}.get(m.group(1), m.group(1))
                pos = start = m.end()
                continue
        c = body[pos]
        pos += 1
        if c in '({':
            depth += 1
        elif c in ')}':
            depth -= 1
        if depth == 0 and (c == ';' or (c == '}' and '(' in body[start:pos] and
                                        not body[start:pos].lstrip().startswith('enum'))):
            yield section, body[start:pos].strip().rstrip(';').strip()
            start = pos
    if body[start:].strip():
        raise Unreadable('unended declaration: ' + body[start:].strip())


def canonical_type(text, named):
    """A type as one string: whitespace and parameter names gone, the class's own
    qualification (ProgressWheel::GradientMode) dropped."""
    tokens = re.findall(r'::|\w+|\.\.\.|[*&<>,\[\]()]', text)
    if not tokens:
        raise Unreadable('no type in ' + repr(text))
    if named and len(tokens) >= 2 and re.fullmatch(r'\w+', tokens[-1]) and tokens[-2] not in (
            '::', 'const', 'unsigned', 'signed', 'long', 'short', 'struct', 'class', 'enum', 'typename'):
        tokens.pop()
    kept, i = [], 0
    while i < len(tokens):
        if tokens[i] == CLASS and tokens[i + 1:i + 2] == ['::']:
            i += 2
            continue
        kept.append(tokens[i])
        i += 1
    return re.sub(r' ?([*&<>,:]+) ?', r'\1', ' '.join(kept))


def split_top(text, separator):
    parts, depth, start = [], 0, 0
    for i, c in enumerate(text):
        if c in '(<[{':
            depth += 1
        elif c in ')>]}':
            depth -= 1
        elif c == separator and depth == 0:
            parts.append(text[start:i])
            start = i + 1
    parts.append(text[start:])
    return parts


def function(statement):
    """The comparable parts of a member function's declaration."""
    m = re.search(r'(~?\w+)\s*\(', statement)
    if not m:
        raise Unreadable('not a function: ' + statement)
    name = m.group(1)
    close = balanced(statement, m.end() - 1, '(', ')')
    prefix = statement[:m.start()].split()
    suffix = statement[close:]
    suffix = re.sub(r'\{.*\}\s*$', ' ', suffix, flags=re.S).split()
    specifiers = {w for w in prefix if w in ('explicit', 'virtual', 'static', 'inline', 'constexpr')}
    returns = ' '.join(w for w in prefix if w not in specifiers)
    args, defaults = [], 0
    inside = statement[m.end():close - 1].strip()
    if inside and inside != 'void':
        for arg in split_top(inside, ','):
            declared = split_top(arg, '=')
            defaults += len(declared) > 1
            args.append(canonical_type(declared[0], named=True))
    const = virtual = False
    rest = list(suffix)
    while rest:
        word = rest.pop(0)
        if word == 'const':
            const = True
        elif word in ('override', 'final'):
            virtual = True
        elif word == '=' and rest and rest[0] in ('0', 'default', 'delete'):
            virtual |= rest.pop(0) == '0'
        elif word != 'noexcept':
            raise Unreadable('unread ' + repr(word) + ' in ' + statement)
    return {
        'kind': 'function',
        'name': name,
        'returns': canonical_type(returns, named=False) if returns else '',
        'args': tuple(args),
        'defaults': defaults,
        'const': const,
        'virtual': virtual or 'virtual' in specifiers,
        'static': 'static' in specifiers,
    }


def enum(statement):
    m = re.fullmatch(r'enum\s+(?:class\s+|struct\s+)?(\w+)\s*(?::[\w\s:]+)?\{(.*)\}', statement, flags=re.S)
    if not m:
        raise Unreadable('not an enum: ' + statement)
    enumerators = []
    for item in m.group(2).split(','):
        if item.strip():
            e = re.fullmatch(r'\s*(\w+)\s*(?:=\s*(.+?))?\s*', item, flags=re.S)
            if not e:
                raise Unreadable('not an enumerator: ' + item)
            enumerators.append((e.group(1), re.sub(r'\s+', '', e.group(2)) if e.group(2) else None))
    return {'kind': 'enum', 'name': m.group(1), 'enumerators': enumerators}


def members(text, sip):
    """(section, member) for each declaration outside the private parts, which
    are split but not read."""
    text = without_comments(text)
    text = without_sip_extras(text) if sip else without_qt_macros(text)
    found = []
    for section, statement in statements(class_body(text)):
        if section == 'private' or not statement:
            continue
        found.append((section, enum(statement) if statement.startswith('enum') else function(statement)))
    return found


def describe(m):
    if m['kind'] == 'enum':
        return 'enum {} {{{}}}'.format(m['name'], ', '.join(n + ('=' + v if v else '') for n, v in m['enumerators']))
    words = ['static'] * m['static'] + ['virtual'] * m['virtual'] + [m['returns']] * bool(m['returns'])
    return '{}({}){}{}'.format(' '.join(words + [m['name']]), ', '.join(m['args']), ' const' if m['const'] else '',
                               ' [{} defaulted]'.format(m['defaults']) if m['defaults'] else '')


def same(header, sip):
    if header['kind'] == 'enum':
        # The sip file may leave a value out where the header gives none; where the
        # header gives one, it must say the same.
        return len(header['enumerators']) == len(sip['enumerators']) and all(
            h[0] == s[0] and (h[1] is None or h[1] == s[1]) for h, s in zip(header['enumerators'], sip['enumerators']))
    return header == sip


def problems(header_text, sip_text):
    """What the sip file lacks or declares otherwise, one line each."""
    sip = members(sip_text, sip=True)
    found = []
    for section, member in members(header_text, sip=False):
        if section == 'protected':
            continue
        named = [(s, m) for s, m in sip if m['name'] == member['name'] and m['kind'] == member['kind']]
        where = '{} {}'.format(section, describe(member))
        if not named:
            found.append('missing: ' + where)
        elif not any(s == section and same(member, m) for s, m in named):
            found.append('declared otherwise: {}; the sip file has {}'.format(
                where, '; '.join('{} {}'.format(s, describe(m)) for s, m in named)))
    return found


def property_names(header_text):
    """The accessors and signals the header's Q_PROPERTY lines name, read apart
    from the declarations: a reader that lost declarations would lose these."""
    names = {'function': set(), 'signal': set()}
    text = without_comments(header_text)
    for m in re.finditer(r'\bQ_PROPERTY\s*\(', text):
        words = text[m.end():balanced(text, m.end() - 1, '(', ')') - 1].split()
        for key, value in zip(words, words[1:]):
            if key in ('READ', 'WRITE', 'RESET'):
                names['function'].add(value)
            elif key == 'NOTIFY':
                names['signal'].add(value)
    return names


class BindingCoversHeader(unittest.TestCase):
    def setUp(self):
        self.header = HEADER.read_text()
        self.sip = SIP.read_text()

    def test_the_sip_file_declares_every_public_member_of_the_header(self):
        self.assertEqual(problems(self.header, self.sip), [])

    def test_the_reader_sees_every_accessor_and_signal_of_the_properties(self):
        names = property_names(self.header)
        self.assertTrue(names['function'] and names['signal'])
        read = members(self.header, sip=False)
        self.assertLessEqual(names['function'], {m['name'] for s, m in read if s == 'public'})
        self.assertLessEqual(names['signal'], {m['name'] for s, m in read if s == 'signals'})
        self.assertIn('GradientMode', {m['name'] for s, m in read if m['kind'] == 'enum'})

    def test_each_omission_or_difference_is_found(self):
        # file, its edits (a text of the real file, what it becomes), the start of a problem found
        cases = [
            ('getter dropped', 'sip', [('    int spanAngle() const;\n', '')], 'missing: public int spanAngle()'),
            ('setter dropped', 'sip', [('    void setSpanAngle(int degrees);\n', '')],
             'missing: public void setSpanAngle(int)'),
            ('signal dropped', 'sip', [('    void spanAngleChanged(int degrees);\n', '')],
             'missing: signals void spanAngleChanged(int)'),
            ('reset dropped', 'sip', [('    void resetFormat();\n', '')], 'missing: public void resetFormat()'),
            ('slot dropped', 'sip', [('    void reset();\n', '')], 'missing: public void reset()'),
            ('enumerator dropped', 'sip', [('        AngleGradient,\n', '')],
             'declared otherwise: public enum GradientMode'),
            ('enumerators swapped', 'sip', [('NoGradient,\n        PositionGradient,', 'PositionGradient,\n        NoGradient,')],
             'declared otherwise: public enum GradientMode'),
            ('enum renamed', 'sip', [('enum GradientMode', 'enum GradientModes')], 'missing: public enum GradientMode'),
            ('argument dropped', 'sip', [('void setRange(int minimum, int maximum);', 'void setRange(int minimum);')],
             'declared otherwise: public void setRange(int, int)'),
            ('argument type', 'sip', [('void setDoneStartColor(const QColor &color);', 'void setDoneStartColor(QColor color);')],
             'declared otherwise: public void setDoneStartColor(const QColor&)'),
            ('enum argument', 'sip', [('void gradientModeChanged(ProgressWheel::GradientMode mode);',
                                       'void gradientModeChanged(int mode);')],
             'declared otherwise: signals void gradientModeChanged(GradientMode)'),
            ('return type', 'sip', [('int startAngle() const;', 'qreal startAngle() const;')],
             'declared otherwise: public int startAngle()'),
            ('const dropped', 'sip', [('bool isBusy() const;', 'bool isBusy();')],
             'declared otherwise: public bool isBusy() const'),
            ('virtual dropped', 'sip', [('virtual QString text() const;', 'QString text() const;')],
             'declared otherwise: public virtual QString text() const'),
            ('default dropped', 'sip', [('QWidget *parent /TransferThis/ = 0', 'QWidget *parent /TransferThis/')],
             'declared otherwise: public ProgressWheel(QWidget*) [1 defaulted]'),
            ('signal declared a method', 'sip', [('    void busyChanged(bool busy);\n', ''),
                                                 ('    bool isBusy() const;\n', '    bool isBusy() const;\n    void busyChanged(bool busy);\n')],
             'declared otherwise: signals void busyChanged(bool); the sip file has public'),
            ('method declared protected', 'sip', [('    virtual int heightForWidth(int width) const;\n', ''),
                                                  ('protected:\n', 'protected:\n    virtual int heightForWidth(int width) const;\n')],
             'declared otherwise: public virtual int heightForWidth(int) const; the sip file has protected'),
            ('new method in the header', 'header', [('  void reset();\n', '  void reset();\n  void stop(int after = 0);\n')],
             'missing: public void stop(int) [1 defaulted]'),
            ('new signal in the header', 'header', [('  void busyChanged(bool busy);\n', '  void busyChanged(bool busy);\n  void stopped();\n')],
             'missing: signals void stopped()'),
            ('new enumerator in the header', 'header', [('    AngleGradient ', '    AngleGradient,\n    RingGradient ')],
             'declared otherwise: public enum GradientMode'),
        ]
        for name, file, edits, expected in cases:
            with self.subTest(name):
                texts = {'header': self.header, 'sip': self.sip}
                for old, new in edits:
                    self.assertEqual(texts[file].count(old), 1, old)
                    texts[file] = texts[file].replace(old, new)
                found = problems(texts['header'], texts['sip'])
                self.assertTrue(any(p.startswith(expected) for p in found), found)

    def test_a_public_declaration_it_cannot_read_is_an_error(self):
        for name, old, new in [
            ('data member', '    int minimum() const;', '    int minimum() const;\n    int count;'),
            ('unknown specifier', '    int minimum() const;', '    int minimum() const volatile;'),
            ('unended', '    void reset();\n', '    void reset()\n'),
        ]:
            with self.subTest(name):
                self.assertIn(old, self.sip)
                with self.assertRaises(Unreadable):
                    problems(self.header, self.sip.replace(old, new, 1))


if __name__ == '__main__':
    unittest.main()
