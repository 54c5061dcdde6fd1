// Contact sheet of SVGs rasterised by SDL2_image (the same nanosvg the game uses).
// Build: gcc contact_sheet.c -o /tmp/contact_sheet $(pkg-config --cflags --libs sdl2 SDL2_image)
// Use:   /tmp/contact_sheet out.png COLUMNS CELL_PX file1.svg [file2.svg ...]
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <stdio.h>
#include <stdlib.h>
int main(int argc,char**argv){
  if(argc<5){fprintf(stderr,"usage\n");return 1;}
  int cols=atoi(argv[2]), cell=atoi(argv[3]); int n=argc-4; int rows=(n+cols-1)/cols;
  SDL_Init(0);
  SDL_Surface*sheet=SDL_CreateRGBSurfaceWithFormat(0,cols*cell,rows*cell,32,SDL_PIXELFORMAT_RGBA32);
  // checker bg
  for(int y=0;y<sheet->h;y++)for(int x=0;x<sheet->w;x++){Uint32*p=(Uint32*)((Uint8*)sheet->pixels+y*sheet->pitch)+x; int c=((x/16+y/16)&1)?0xffd0d0d0:0xffb8b8b8; *p=c;}
  for(int i=0;i<n;i++){
    SDL_RWops*rw=SDL_RWFromFile(argv[4+i],"rb");
    SDL_Surface*s=rw?IMG_LoadSizedSVG_RW(rw,0,0):NULL;
    if(!s){fprintf(stderr,"FAIL %s: %s\n",argv[4+i],IMG_GetError());continue;}
    int w=s->w,h=s->h; double sc=(double)(cell-4)/(w>h?w:h);
    int tw=(int)(w*sc),th=(int)(h*sc);
    SDL_FreeSurface(s);
    rw=SDL_RWFromFile(argv[4+i],"rb");
    s=IMG_LoadSizedSVG_RW(rw,tw,th);
    if(!s){fprintf(stderr,"FAIL2 %s\n",argv[4+i]);continue;}
    SDL_Rect d={ (i%cols)*cell+(cell-s->w)/2,(i/cols)*cell+(cell-s->h)/2,s->w,s->h};
    SDL_SetSurfaceBlendMode(s,SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(s,NULL,sheet,&d);
    SDL_FreeSurface(s);
  }
  IMG_SavePNG(sheet,argv[1]);
  return 0;
}
