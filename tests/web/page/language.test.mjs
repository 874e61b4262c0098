// The page in its reader's language: French for a browser whose first
// language the page has is French, English for any other; and the switch,
// which changes every word in place while the walk goes on.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { capabilities, engineUnderTest, exitWithoutEngine } from '../browser.mjs';
import { expectProgramsState, noExceptions, shownValues, withLoadedPage, withOpenPage } from '../page.mjs';
import { untilInPage } from '../until_in_page.mjs';

await exitWithoutEngine();
const can = await capabilities();

// The test's table of every word the page shows or names, [English,
// French]: its texts in the order the page holds them, the names it gives
// (aria-label, and so the accessible names), its description, and the
// latest input's cell before any input.
const words = {
    texts: [
        ['step forward / back', 'Avancer / reculer'],
        ['turn left / right', 'Tourner à gauche / à droite'],
        ['drag up / down', 'Faire glisser vers le haut / le bas'],
        ['walk forward / back', 'Marcher vers l\u2019avant / l\u2019arrière'],
        ['drag left / right', 'Faire glisser vers la gauche / la droite'],
        ['turn right / left', 'Tourner à droite / à gauche'],
        ['Enter', 'Entrée'],
        ['draw again', 'Redessiner l\u2019image'],
        ['Esc', 'Échap'],
        ['end', 'Quitter'],
        ["frame's corner", 'Coin du cadre'],
        ['resize', 'Redimensionner'],
        ['Controls', 'Commandes'],
        ['Drag with the left button, or with one finger.', 'Faites glisser avec le bouton gauche, ou du doigt.'],
        [
            'The walk-through needs WebGL, and this browser does not offer it or has turned it off.',
            'La visite nécessite WebGL. Ce navigateur ne le prend pas en charge, ou il est désactivé.',
        ],
        [
            'The walk-through needs WebAssembly, and this browser does not offer it or has turned it off.',
            'La visite nécessite WebAssembly. Ce navigateur ne le prend pas en charge, ou il est désactivé.',
        ],
        [
            'The walk-through has ended. Reload the page to start it again.',
            'La visite est terminée. Rechargez la page pour la relancer.',
        ],
        ['Camera', 'Caméra'],
        ['As the frame hands them to ', 'Arguments que le rendu passe à '],
        ['As the reshape hands them to ', 'Arguments que le redimensionnement passe à '],
        ['The latest input and the rule it applied', 'Dernier événement et règle appliquée'],
    ],
    names: [
        ['step forward', 'Avancer'],
        ['step back', 'Reculer'],
        ['turn left', 'Tourner à gauche'],
        ['turn right', 'Tourner à droite'],
        ['Enter: draw again', 'Entrée\u00a0: redessiner l\u2019image'],
        ['Esc: end', 'Échap\u00a0: quitter'],
        [
            'Walk-through: a first-person view over a checkered floor among yellow pillars',
            'Visite\u00a0: vue à la première personne au-dessus d\u2019un sol en damier, parmi des piliers jaunes',
        ],
        [
            'Map from above, +X to the right, +Z down: the floor, the pillars, the eye with its heading as an arrow, ' +
                'and its field of view as a wedge',
            'Plan vu de dessus, +X à droite, +Z vers le bas\u00a0: le sol, les piliers, l\u2019œil, ' +
                'sa direction figurée par une flèche et son champ de vision par un secteur',
        ],
        ['Language', 'Langue'],
    ],
    description: [
        'A small interactive 3D walk-through: a camera over a checkered floor among a hundred thin yellow pillars.',
        'Une petite visite interactive en 3D\u00a0: une caméra au-dessus d\u2019un sol en damier, ' +
            'parmi cent piliers jaunes élancés.',
    ],
    noInputYet: ['none yet', 'aucun pour l\u2019instant'],
};
// The same in both: the program's own words, the keys' arrows, the switch's
// names, each in its own language.
const sameInBoth = ['Deplacement de camera', '\u2191', '\u2193', '\u2190', '\u2192', 'English', '/', 'Français'];
const french = 1;

// Everything the page says in words: each text of its own (not the program's
// numbers and names in the panel, nor code), each aria-label, and its
// description.
const pageSays = `(() => {
    const own = (node) => !node.parentElement.closest('script, template, noscript, style, code, #numbers th') &&
        !node.parentElement.closest('[data-quantity]');
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    const texts = [];
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        if (node.data.trim() && own(node)) {
            texts.push(node.data.trim());
        }
    }
    return {
        lang: document.documentElement.lang,
        title: document.title,
        texts,
        labels: [...document.querySelectorAll('[aria-label]')].map((element) => element.getAttribute('aria-label')),
        description: document.querySelector('meta[name="description"]').content,
        pressed: [...document.querySelectorAll('#language button')].map((button) =>
            [button.textContent, button.lang, button.getAttribute('aria-pressed')]),
        titles: [...document.querySelectorAll('title, h1')].map((element) =>
            [element.textContent, element.closest('[lang]').lang]),
        switchGroup: [document.getElementById('language').getAttribute('role'),
            [...document.getElementById('language').querySelectorAll('[aria-hidden="true"]')]
                .map((element) => element.textContent)],
        noInputYet: document.querySelector('[data-quantity="lastInput"]').textContent,
    };
})()`;

// The page says every word in `language` (0 English, 1 French), and none in the other.
async function expectWordsIn(walkthrough, language, label, { inputYet = false } = {}) {
    const said = await walkthrough.evaluate(pageSays);
    assert.equal(said.lang, ['en', 'fr'][language], `${label}: <html lang>`);
    assert.equal(said.title, 'Deplacement de camera', `${label}: the program's title`);
    assert.deepEqual(
        said.titles,
        [
            ['Deplacement de camera', 'fr'],
            ['Deplacement de camera', 'fr'],
        ],
        `${label}: the program's title, marked French wherever it shows`,
    );
    assert.deepEqual(said.switchGroup, ['group', ['/']], `${label}: the switch, a group whose "/" is not read`);
    const expected = new Set([...words.texts.map((text) => text[language].trim()), ...sameInBoth]);
    for (const text of said.texts) {
        assert.ok(expected.has(text), `${label}: "${text}" is not a word of the page in ${said.lang}`);
    }
    const shown = new Set(said.texts);
    for (const text of expected) {
        assert.ok(shown.has(text), `${label}: "${text}" is not on the page`);
    }
    assert.deepEqual(
        [...said.labels].sort(),
        words.names.map((name) => name[language]).sort(),
        `${label}: the aria-labels`,
    );
    assert.equal(said.description, words.description[language], `${label}: the page's description`);
    assert.deepEqual(
        said.pressed,
        [
            ['English', 'en', String(language !== french)],
            ['Français', 'fr', String(language === french)],
        ],
        `${label}: the switch`,
    );
    if (!inputYet) {
        assert.equal(said.noInputYet, words.noInputYet[language], `${label}: before any input`);
    }
    if (can.accessibleNames) {
        const named = await walkthrough.browser.accessibleNames('#language, #keys button, #canvas, #map');
        assert.deepEqual(
            [...named].sort(),
            words.names.map((name) => name[language]).sort(),
            `${label}: the accessible names`,
        );
    }
}

// A number of the panel for reading, from its exact value: six significant
// figures, a true minus sign, and in French a decimal comma; an angle in
// radians in degrees too.
function readable(value, language) {
    return String(Number(value.toPrecision(6)))
        .replace('-', '\u2212')
        .replace('.', ['.', ','][language]);
}
const units = {
    'camera.heading': (value, language) => `\u00a0rad (${readable((value * 180) / Math.PI, language)}\u00b0)`,
    'camera.fieldOfView': () => '\u00b0',
    'perspective.fovy': () => '\u00b0',
};
function expectReadableNumbers(cells, values, language, label) {
    for (const [quantity, text] of Object.entries(cells)) {
        if (quantity !== 'lastInput') {
            const value = Number(values[quantity]);
            const unit = units[quantity]?.(value, language) ?? '';
            assert.equal(text, readable(value, language) + unit, `${label}: ${quantity} for reading`);
        }
    }
}

const cellTexts = `Object.fromEntries([...document.querySelectorAll('#numbers [data-value]')]
    .map((cell) => [cell.dataset.quantity, cell.textContent]))`;

// A click of the switch's button for `name`, by the mouse, as a reader does.
async function choose(walkthrough, name) {
    const box = await walkthrough.evaluate(`(() => {
        const button = [...document.querySelectorAll('#language button')].find((b) => b.textContent === '${name}');
        return button.getBoundingClientRect().toJSON();
    })()`);
    const x = box.left + box.width / 2;
    const y = box.top + box.height / 2;
    await walkthrough.rawMouse('down', x, y);
    await walkthrough.rawMouse('up', x, y);
    await walkthrough.settle();
}

// The browser's languages, and the page's language they give: the first
// that the page has. WebKitGTK gives the page the first language alone.
const browsers = [
    { languages: ['fr-FR', 'fr'], language: french },
    { languages: ['en-US', 'en'], language: 0 },
    { languages: ['fr'], language: french },
    { languages: ['de-DE'], language: 0 },
    { languages: ['de-DE', 'fr-CA', 'en'], language: french, webkit: false },
    { languages: ['es-ES', 'en-GB', 'fr'], language: 0, webkit: false },
];

describe("the page in its reader's language", () => {
    for (const { languages, language, webkit = true } of browsers) {
        const skip = !webkit && engineUnderTest() === 'webkit' && 'WebKitGTK gives the page one language';
        test(
            `in a browser that prefers ${languages.join(', ')}, every word is ${['English', 'French'][language]}`,
            { skip },
            () =>
                withOpenPage({ languages }, async (walkthrough) => {
                    await expectWordsIn(walkthrough, language, languages.join(', '));
                    // Without JavaScript the page cannot choose: it says so in both, each marked with its language.
                    assert.equal(
                        await walkthrough.evaluate(`document.querySelector('noscript').textContent`),
                        '<p>The walk-through needs JavaScript and WebGL.</p>' +
                            '<p lang="fr">La visite nécessite JavaScript et WebGL.</p>',
                    );
                    noExceptions(walkthrough);
                }),
        );
    }

    test('in French, the keys, the latest input and the numbers are French, and the rules stay code', () =>
        withOpenPage({ languages: ['fr-FR', 'fr'] }, async (walkthrough) => {
            const w = walkthrough;
            const colon = '\u00a0: ';
            // Each step, the latest input as the French reader reads it, and its value.
            for (const [step, lastInput, value] of [
                [
                    () => w.pressScreenKey('ArrowUp'),
                    `Flèche haut${colon}stepCamera(0.1)`,
                    'handleSpecialKey(101): stepCamera(0.1)',
                ],
                [
                    () => w.pressScreenKey('ArrowLeft'),
                    `Flèche gauche${colon}turnCamera(0.03)`,
                    'handleSpecialKey(100): turnCamera(0.03)',
                ],
                [
                    () => w.key('ArrowDown'),
                    `Flèche bas${colon}stepCamera(-0.1)`,
                    'handleSpecialKey(103): stepCamera(-0.1)',
                ],
                [
                    () => w.key('ArrowRight'),
                    `Flèche droite${colon}turnCamera(-0.03)`,
                    'handleSpecialKey(102): turnCamera(-0.03)',
                ],
                [
                    () => w.pressScreenKey('Enter'),
                    `Entrée${colon}image redessinée`,
                    'handleKey(13): glutPostRedisplay()',
                ],
                [
                    () => w.press('left', 200, 120),
                    `Bouton gauche enfoncé${colon}le glissement déplace la caméra`,
                    'handleMouseButton(0, 0, 200, 120)',
                ],
                [
                    () => w.drag([[205, 123]]),
                    `Glissement dx 5, dy \u22123${colon}dragCamera(5, -3)`,
                    'handleMouseMotion(205, 123): dragCamera(5, -3)',
                ],
                [
                    () => w.press('right'),
                    `Bouton droit enfoncé${colon}le glissement ne déplace plus la caméra`,
                    'handleMouseButton(2, 0, 205, 123)',
                ],
                [() => w.drag([[230, 30]]), `Glissement${colon}sans effet`, 'handleMouseMotion(230, 30)'],
                [
                    () => w.release('right'),
                    `Bouton droit relâché${colon}le glissement ne déplace pas la caméra`,
                    'handleMouseButton(2, 1, 230, 30)',
                ],
                [
                    () => w.release('left'),
                    `Bouton gauche relâché${colon}le glissement ne déplace pas la caméra`,
                    'handleMouseButton(0, 1, 230, 30)',
                ],
                [() => w.key('F1'), `F1${colon}sans effet`, 'handleSpecialKey(1)'],
                [() => w.key('PageDown'), `Page suivante${colon}sans effet`, 'handleSpecialKey(105)'],
                [() => w.key('Home'), `Origine${colon}sans effet`, 'handleSpecialKey(106)'],
                [() => w.key(' '), `Espace${colon}sans effet`, 'handleKey(32)'],
                [() => w.key('a'), `a${colon}sans effet`, 'handleKey(97)'],
            ]) {
                await step();
                const shown = await expectProgramsState(walkthrough, lastInput);
                assert.equal(shown.lastInput, value, `${lastInput}: the latest input's value`);
                const cells = await walkthrough.evaluate(cellTexts);
                assert.equal(cells.lastInput, lastInput, 'the latest input, as its text');
                expectReadableNumbers(cells, await walkthrough.evaluate(shownValues), french, lastInput);
            }
            const cells = await walkthrough.evaluate(cellTexts);
            assert.equal(cells['perspective.aspect'], '2,25');
            assert.equal(cells['perspective.near'], '0,1');
            assert.match(cells['camera.heading'], /^\u2212?\d,\d+\u00a0rad \(\u2212?\d+(,\d+)?\u00b0\)$/);
            const values = await walkthrough.evaluate(shownValues);
            assert.equal(values['perspective.aspect'], '2.25', 'data-value as JavaScript writes it');
            await walkthrough.expectPicture('walked in French');
            await walkthrough.pressScreenKey('Escape');
            await walkthrough.settle();
            assert.equal((await walkthrough.evaluate(cellTexts)).lastInput, `Échap${colon}exit(0)`);
            assert.equal((await walkthrough.evaluate(shownValues)).lastInput, 'handleKey(27): exit(0)');
            assert.equal(await walkthrough.evaluate(`document.getElementById('ended').hidden`), false);
            await expectWordsIn(walkthrough, french, 'ended', { inputYet: true });
            noExceptions(walkthrough);
        }));

    test('the switch changes every word in place, both ways, during a walk, and no value nor anything of the walk', () =>
        withOpenPage({ languages: ['fr-FR', 'fr'] }, async (walkthrough) => {
            await expectWordsIn(walkthrough, french, 'at the start');
            const address = await walkthrough.evaluate('location.href');
            await choose(walkthrough, 'English');
            await expectWordsIn(walkthrough, 0, 'switched to English before any input');
            const w = walkthrough;
            // The switch is clicked with no button held, so that its click is no drag.
            const dragged = async () => {
                await w.press('left', 200, 120);
                await w.drag([[190, 90]]);
                await w.release('left');
            };
            const walk = [
                [() => w.key('ArrowUp'), ['Up: stepCamera(0.1)', 'Flèche haut\u00a0: stepCamera(0.1)']],
                [() => w.key('ArrowLeft'), ['Left: turnCamera(0.03)', 'Flèche gauche\u00a0: turnCamera(0.03)']],
                [
                    dragged,
                    [
                        'left button released: motion no longer walks',
                        'Bouton gauche relâché\u00a0: le glissement ne déplace plus la caméra',
                    ],
                ],
                [() => w.key('ArrowDown'), ['Down: stepCamera(-0.1)', 'Flèche bas\u00a0: stepCamera(-0.1)']],
            ];
            let language = 0;
            for (const [index, [step, said]] of walk.entries()) {
                await step();
                await expectProgramsState(walkthrough, `step ${index + 1}`);
                const cells = await walkthrough.evaluate(cellTexts);
                assert.equal(cells.lastInput, said[language]);
                const values = await walkthrough.evaluate(shownValues);
                const frames = await walkthrough.frames();
                const viewports = await walkthrough.viewports();
                const picture = await walkthrough.screenshot();
                const to = 1 - language;
                await choose(walkthrough, ['English', 'Français'][to]);
                await expectWordsIn(walkthrough, to, `step ${index + 1}, switched`, { inputYet: true });
                await expectProgramsState(walkthrough, `step ${index + 1}, switched`);
                assert.deepEqual(await walkthrough.evaluate(shownValues), values, 'every data-value as it was');
                expectReadableNumbers(cells, values, language, `step ${index + 1}`);
                const switched = await walkthrough.evaluate(cellTexts);
                assert.equal(switched.lastInput, said[to], 'the latest input, told again');
                expectReadableNumbers(switched, values, to, `step ${index + 1}, switched`);
                assert.equal(await walkthrough.frames(), frames, 'no frame drawn for the switch');
                assert.equal(await walkthrough.viewports(), viewports, 'no reshape for the switch');
                assert.deepEqual(await walkthrough.screenshot(), picture, 'the same picture');
                language = to;
            }
            await walkthrough.expectPicture('walked and switched');
            assert.equal(await walkthrough.evaluate('location.href'), address, 'no new address');
            assert.deepEqual(
                await walkthrough.evaluate('[localStorage.length, sessionStorage.length, document.cookie]'),
                [0, 0, ''],
                'nothing kept',
            );
            noExceptions(walkthrough);
        }));

    // The same inputs in a page that speaks English and in one that speaks
    // French: after each, every cell holds the same data-value in both.
    test('the same inputs give every cell the same data-value in both languages', async () => {
        const walk = (w) => [
            () => w.key('ArrowUp'),
            () => w.pressScreenKey('ArrowLeft'),
            () => w.key('Enter'),
            () => w.press('left', 200, 120),
            () => w.drag([[205, 123]]),
            () => w.drag([[180, 140]]),
            () => w.release('left'),
            () => w.press('right', 150, 100),
            () => w.drag([[160, 90]]),
            () => w.release('right'),
            () => w.key('ArrowRight'),
            () => w.key('F1'),
            () => w.key('PageDown'),
            () => w.key('5'),
        ];
        const valuesIn = async (languages) => {
            const all = [];
            await withOpenPage({ languages }, async (walkthrough) => {
                all.push(await walkthrough.evaluate(shownValues));
                for (const [index, step] of walk(walkthrough).entries()) {
                    await step();
                    await expectProgramsState(walkthrough, `${languages[0]}, step ${index + 1}`);
                    all.push(await walkthrough.evaluate(shownValues));
                }
                noExceptions(walkthrough);
            });
            return all;
        };
        const english = await valuesIn(['en-US', 'en']);
        const french = await valuesIn(['fr-FR', 'fr']);
        assert.equal(english.length, walk({}).length + 1);
        for (const [index, values] of english.entries()) {
            const given = Object.values(values).filter((value) => value != null);
            assert.equal(given.length, index ? 23 : 22, `step ${index}: every cell with its value`);
            assert.deepEqual(french[index], values, `step ${index}: the same data-values in French as in English`);
        }
        assert.equal(english.at(-1).lastInput, 'handleKey(53)');
        assert.equal(english[5].lastInput, 'handleMouseMotion(205, 123): dragCamera(5, -3)');
    });

    const [, needsWebgl] = words.texts.find(([english]) => english.includes('needs WebGL'));
    test(
        'in French, a browser without WebGL is told so in French, with no panel',
        { skip: !can.disableWebgl && 'cannot turn WebGL off' },
        () =>
            withLoadedPage({ languages: ['fr-FR', 'fr'], webgl: false }, async (walkthrough) => {
                const status = await walkthrough.evaluate(
                    untilInPage("() => document.body.dataset.exitStatus ?? 'none'", {
                        settled: "(status) => status !== 'none'",
                        limit: 20000,
                        every: 10,
                    }),
                );
                assert.equal(status, '1');
                const shown = await walkthrough.evaluate(`document.getElementById('needs-webgl').innerText`);
                assert.equal(shown, needsWebgl);
                assert.equal(await walkthrough.evaluate(`document.getElementById('panel').hidden`), true, 'no panel');
                assert.ok(
                    walkthrough.console.some((entry) => entry.type === 'error' && entry.text.includes(needsWebgl)),
                );
            }),
    );
});
