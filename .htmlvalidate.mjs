// The HTML validator's rules for the built page (tests/lint, html_page):
// html-validate's recommended rules, with one left out, for the reason given.
export default {
    root: true,
    extends: ['html-validate:recommended'],
    rules: {
        // The screen keys' <fieldset> groups the keys under the canvas, where
        // each key names itself (aria-label) and no caption stands above them;
        // a <legend> would be a caption on the screen, and a child before the
        // keys in the grid that page.css lays out from the first key.
        'wcag/h71': 'off',
    },
};
