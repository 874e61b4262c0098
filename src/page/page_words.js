// The word that `name` names, in the page's language: the panel tells its
// words with it (panel_numbers.js).
// biome-ignore lint/correctness/noUnusedVariables: the panel's script, not this one, calls it.
let pageWord;
{
    // The page's words, by name, in English and in French: each element's text
    // that data-w names, and the aria-label (a <meta>'s content) that data-label
    // names; and those that the panel tells the latest input with
    // (panel_words.cpp names them).
    // The elements' English is their own, as the HTML gives it (null here), so
    // that a browser without JavaScript shows it too.
    // The program's own words (the title, its lines, its names) are its own.
    const pageWords = {
        about: [
            null,
            'Une petite visite interactive en 3D\u00a0: une caméra au-dessus d’un sol en damier, parmi cent ' +
                'piliers jaunes élancés.',
        ],
        language: [null, 'Langue'],
        view: [null, 'Visite\u00a0: vue à la première personne au-dessus d’un sol en damier, parmi des piliers jaunes'],
        forward: [null, 'Avancer'],
        back: [null, 'Reculer'],
        left: [null, 'Tourner à gauche'],
        right: [null, 'Tourner à droite'],
        enter: [null, 'Entrée'],
        esc: [null, 'Échap'],
        enterKey: [null, 'Entrée\u00a0: redessiner l’image'],
        escapeKey: [null, 'Échap\u00a0: quitter'],
        needsWebgl: [null, 'La visite nécessite WebGL. Ce navigateur ne le prend pas en charge, ou il est désactivé.'],
        needsWasm: [
            null,
            'La visite nécessite WebAssembly. Ce navigateur ne le prend pas en charge, ou il est désactivé.',
        ],
        ended: [null, 'La visite est terminée. Rechargez la page pour la relancer.'],
        controls: [null, 'Commandes'],
        steps: [null, 'Avancer / reculer'],
        turns: [null, 'Tourner à gauche / à droite'],
        dragUpDown: [null, 'Faire glisser vers le haut / le bas'],
        walks: [null, 'Marcher vers l’avant / l’arrière'],
        dragLeftRight: [null, 'Faire glisser vers la gauche / la droite'],
        dragTurns: [null, 'Tourner à droite / à gauche'],
        drawAgain: [null, 'Redessiner l’image'],
        end: [null, 'Quitter'],
        corner: [null, 'Coin du cadre'],
        resize: [null, 'Redimensionner'],
        note: [null, 'Faites glisser avec le bouton gauche, ou du doigt.'],
        camera: [null, 'Caméra'],
        map: [
            null,
            'Plan vu de dessus, +X à droite, +Z vers le bas\u00a0: le sol, les piliers, l’œil, sa direction ' +
                'figurée par une flèche et son champ de vision par un secteur',
        ],
        latest: [null, 'Dernier événement et règle appliquée'],
        noneYet: [null, 'aucun pour l’instant'],
        // The panel's captions (panel.cpp) and the latest input (panel_words.cpp).
        asFrame: ['As the frame hands them to ', 'Arguments que le rendu passe à '],
        asReshape: ['As the reshape hands them to ', 'Arguments que le redimensionnement passe à '],
        decimalMark: ['.', ','],
        colon: [': ', '\u00a0: '],
        Left: ['Left', 'Flèche gauche'],
        Up: ['Up', 'Flèche haut'],
        Right: ['Right', 'Flèche droite'],
        Down: ['Down', 'Flèche bas'],
        PageUp: ['Page Up', 'Page précédente'],
        Home: ['Home', 'Origine'],
        End: ['End', 'Fin'],
        Insert: ['Insert', 'Inser'],
        PageDown: ['Page Down', 'Page suivante'],
        specialKey: ['special key', 'Touche spéciale'],
        Backspace: ['Backspace', 'Retour arrière'],
        Tab: ['Tab', 'Tab'],
        Enter: ['Enter', 'Entrée'],
        Escape: ['Escape', 'Échap'],
        Space: ['Space', 'Espace'],
        Delete: ['Delete', 'Suppr'],
        key: ['key', 'Touche'],
        nothing: ['nothing', 'sans effet'],
        drawnAgain: ['frame drawn again', 'image redessinée'],
        drag: ['drag', 'Glissement'],
        leftButton: ['left button', 'Bouton gauche'],
        middleButton: ['middle button', 'Bouton du milieu'],
        rightButton: ['right button', 'Bouton droit'],
        button: ['button', 'Bouton'],
        pressed: ['pressed', 'enfoncé'],
        released: ['released', 'relâché'],
        motionWalks: ['motion walks', 'le glissement déplace la caméra'],
        noLongerWalks: ['motion no longer walks', 'le glissement ne déplace plus la caméra'],
        doesNotWalk: ['motion does not walk', 'le glissement ne déplace pas la caméra'],
    };
    // 0 for English, 1 for French: the first of the reader's languages that the
    // page has, else English. The switch changes every word in place and tells
    // the panel (a pagelanguage event); nothing of it is kept.
    let pageLanguage = 0;
    pageWord = (name) => pageWords[name][pageLanguage];
    const languages = ['en', 'fr'];
    const labelOf = (element) => (element.localName === 'meta' ? 'content' : 'aria-label');
    for (const element of document.querySelectorAll('[data-w]')) {
        pageWords[element.dataset.w][0] ??= element.textContent;
    }
    for (const element of document.querySelectorAll('[data-label]')) {
        pageWords[element.dataset.label][0] ??= element.getAttribute(labelOf(element));
    }
    const speak = (language) => {
        pageLanguage = language;
        document.documentElement.lang = languages[language];
        // Into the element's one text node, which stays the same node.
        for (const element of document.querySelectorAll('[data-w]')) {
            (element.firstChild ?? element.appendChild(new Text())).data = pageWords[element.dataset.w][language];
        }
        for (const element of document.querySelectorAll('[data-label]')) {
            element.setAttribute(labelOf(element), pageWords[element.dataset.label][language]);
        }
        for (const button of document.querySelectorAll('#language button')) {
            button.setAttribute('aria-pressed', button.lang === languages[language]);
        }
        document.dispatchEvent(new Event('pagelanguage'));
    };
    const read = navigator.languages.map((tag) => languages.indexOf(tag.split('-')[0].toLowerCase()));
    speak(read.find((language) => language >= 0) ?? 0);
    document.getElementById('language').addEventListener('click', (event) => {
        const language = languages.indexOf(event.target.lang);
        if (language >= 0) {
            speak(language);
        }
    });
}
