# The project's addresses on the web, in this one place. They are placeholders under the
# example domain until the game has a site of its own: the metainfo, the Debian package and
# the software centres show them.
set(WORDPETS_HOMEPAGE_URL "https://wordpets.example.org/")
set(WORDPETS_BUGTRACKER_URL "https://wordpets.example.org/bugs/")
set(WORDPETS_SCREENSHOTS_URL "https://wordpets.example.org/screenshots/")
set(WORDPETS_UPDATE_CONTACT "maintainers@wordpets.example.org")
